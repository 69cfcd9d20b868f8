// The page as an app a family installs: the worker that keeps it for playing offline, the screen
// kept awake while the page is seen, and a question before a reload or a closed tab loses a
// series that is under way.
"use strict";

const pimuApp = (() => {
  const state = {
    worker: "none", // "registered", or why not
    seriesUnderway: false,
    awake: false, // the screen wake lock is held
  };

  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("pimu-worker.js").then(
      () => {
        state.worker = "registered";
      },
      (error) => {
        state.worker = String(error);
        console.warn("Pimu: ohne Offline-Speicher", error);
      },
    );
  }

  // The browser's own leave-page question; it asks only while a series is under way.
  window.addEventListener("beforeunload", (e) => {
    if (!state.seriesUnderway) return;
    e.preventDefault();
    e.returnValue = "";
  });

  // The screen does not dim while the page is seen; the browser lets the lock go when the page
  // is hidden, so it is asked for again whenever the page comes back.
  let lock = null;
  async function keepAwake() {
    if (lock || document.visibilityState !== "visible" || !navigator.wakeLock) return;
    try {
      lock = await navigator.wakeLock.request("screen");
      state.awake = true;
      lock.addEventListener("release", () => {
        lock = null;
        state.awake = false;
      });
    } catch (error) {
      // Refused (a battery saver, no permission): the screen dims as the device wants.
    }
  }
  document.addEventListener("visibilitychange", keepAwake);
  window.addEventListener("pointerdown", keepAwake);
  keepAwake();

  return {
    state,
    seriesUnderway: (on) => {
      state.seriesUnderway = on;
    },
  };
})();
