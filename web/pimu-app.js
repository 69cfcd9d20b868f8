// The page as an app a family installs: the worker that keeps it for playing offline, the screen
// kept awake while the page is seen, a question before a reload or a closed tab loses a series
// that is under way, and Pimu's words for a tablet when the first hand on the page is a finger.
"use strict";

const pimuApp = (() => {
  const state = {
    worker: "none", // "registered", or why not
    seriesUnderway: false,
    awake: false, // the screen wake lock is held
    firstInput: "", // "touch" or "mouse" (a key counts as the mouse's hand)
  };

  // The first hand decides: a finger makes Pimu speak of tapping, and the parents' line says so.
  function firstHand(kind) {
    if (state.firstInput) return;
    state.firstInput = kind;
    const parents = document.getElementById("parents");
    if (kind === "touch" && parents) parents.textContent = parents.dataset.touch;
  }
  window.addEventListener("touchstart", () => firstHand("touch"), { capture: true, passive: true });
  for (const type of ["mousedown", "mousemove", "keydown"]) {
    window.addEventListener(type, () => firstHand("mouse"), { capture: true, passive: true });
  }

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

  // While the page is hidden the game stands still (the program looks at the page's visibility)
  // and its sound is held; both go on where they were when it is seen again.
  document.addEventListener("visibilitychange", () => {
    const audio = pimuPage.state.audio;
    if (!audio || !audio.context) return;
    if (document.visibilityState === "hidden") audio.context.suspend();
    else audio.context.resume();
  });
  window.addEventListener("pointerdown", keepAwake);
  keepAwake();

  return {
    state,
    touchFirst: () => state.firstInput === "touch",
    seriesUnderway: (on) => {
      state.seriesUnderway = on;
    },
  };
})();
