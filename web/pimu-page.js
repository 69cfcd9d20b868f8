// The page around the game: the canvas and its layout, the hand's keys, mouse and touch (handed
// to the program as events it reads between its pauses), the sound from the first click on, the
// files kept in the browser, and the button that starts the game again.
"use strict";

const pimuPage = (() => {
  // The event numbers the program reads (hosts/page/web_backend.cpp).
  const Event = { Key: 1, Motion: 2, Buttons: 3, Layout: 4, Touch: 5, Blur: 7 };
  const kWidth = 640;
  const kHeight = 480;
  // Keys whose browser action would get in the game's way (scrolling, going back); every other
  // key does what the browser does with it, and reaches the game as well.
  const kGameKeys = new Set([
    "Enter", "Escape", "Backspace", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", " ",
  ]);

  const stage = document.getElementById("stage");
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const klick = document.getElementById("klick");
  const again = document.getElementById("again");
  const loading = document.getElementById("loading");
  const notice = document.getElementById("notice");
  const forget = document.getElementById("forget");
  const events = [];
  const state = {
    presents: 0,
    presentedAt: -1, // virtual seconds of the picture shown last
    virtualSeconds: 0, // where the game's clock stood at its last look at the page
    pointer: [0, 0], // where the game's pointer stood then, in screen pixels
    firstPictureMs: -1,
    ended: false,
    runs: 0,
    keptWrites: 0,
    audio: null, // { rate, block, push(samples), flush(), played, wall, underruns, sleeps, context }
    soundStarted: false,
    restart: false,
    storage: true, // the browser keeps the page's files
    notices: [], // what the page and the program told the parent
    lastError: "", // the program's last message on standard error
    badAddress: "",
  };

  // What the parent should read: shown in the bar below the picture, newest last.
  function tell(text) {
    state.notices.push(text);
    notice.hidden = false;
    notice.textContent = state.notices.join(" ");
  }

  // The program's pause between two looks at the page: it ends early when an event comes, so
  // the hand's keys and clicks reach the game at once even while a still game waits long.
  let wake = null;
  function pause(ms) {
    return new Promise((resolve) => {
      const timer = setTimeout(done, ms);
      function done() {
        clearTimeout(timer);
        wake = null;
        resolve();
      }
      wake = done;
    });
  }

  function send(type, ints, text) {
    events.push({ type, ints, text });
    if (wake) wake();
  }

  // --- Picture -------------------------------------------------------------------------------

  // The program says where the picture goes on the stage (the window's rule: the largest 4:3
  // area, by a whole factor of device pixels where one fills it, crisply scaled where none
  // does); until it runs, the canvas keeps its own size.
  let programReady = false;
  function layout() {
    if (!programReady) return;
    const ratio = window.devicePixelRatio || 1;
    const room = stage.getBoundingClientRect();
    Module._pimu_fit_picture(Math.floor(room.width * ratio), Math.floor(room.height * ratio));
  }

  // What the game shows, at its own 640 x 480. Where a whole factor fills the area, the canvas
  // holds just that and the browser enlarges it pixel by pixel. Where none does, the canvas holds
  // the picture enlarged by the next whole factor, and the browser scales that down smoothly:
  // every screen pixel keeps one width, so the strokes of the letters stay even.
  const picture = document.createElement("canvas");
  picture.width = kWidth;
  picture.height = kHeight;
  const pictureContext = picture.getContext("2d", { alpha: false });
  let factor = 1; // the canvas's pixels per screen pixel

  function placePicture(x, y, w, h) {
    const ratio = window.devicePixelRatio || 1;
    canvas.style.width = `${w / ratio}px`;
    canvas.style.height = `${h / ratio}px`;
    const whole = w % kWidth === 0;
    canvas.style.imageRendering = whole ? "" : "auto";
    const wanted = whole ? 1 : Math.ceil(w / kWidth);
    if (wanted !== factor) {
      factor = wanted;
      canvas.width = kWidth * factor;
      canvas.height = kHeight * factor;
      // A canvas given a new size is black, as the picture is before the game shows anything.
      if (state.presents > 0) drawPart(0, 0, kWidth, kHeight);
    }
    // Points are sent from the canvas's top left, which the stage centres.
    send(Event.Layout, [0, 0, w, h]);
  }

  // The part of the picture that changed, onto the canvas at its factor.
  function drawPart(x, y, w, h) {
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, x, y, w, h, x * factor, y * factor, w * factor, h * factor);
  }

  // The parts of the picture that changed, each [x, y, width, height], all from one frame. All
  // parts are put before any is drawn: a part put after the picture was drawn from would make
  // the browser copy the whole picture first, as the drawn one still holds on to it.
  function present(pixels, parts, seconds) {
    const image = new ImageData(pixels, kWidth, kHeight);
    for (const [x, y, w, h] of parts) pictureContext.putImageData(image, 0, 0, x, y, w, h);
    for (const [x, y, w, h] of parts) drawPart(x, y, w, h);
    state.presents += 1;
    state.presentedAt = seconds;
    if (state.firstPictureMs < 0) {
      state.firstPictureMs = performance.now();
      loading.hidden = true;
      fetchVoice().catch(() => {}); // told when the game needs the voice
    }
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
  }

  document.getElementById("full").addEventListener("click", toggleFullScreen);

  // --- Input ---------------------------------------------------------------------------------

  // A point of the page in device pixels from the canvas's top left.
  function canvasPoint(clientX, clientY) {
    const ratio = window.devicePixelRatio || 1;
    const r = canvas.getBoundingClientRect();
    return [Math.round((clientX - r.left) * ratio), Math.round((clientY - r.top) * ratio)];
  }

  window.addEventListener("keydown", (e) => {
    startSound();
    if (e.key === "F11" || (e.key === "Enter" && e.altKey)) {
      e.preventDefault();
      if (!e.repeat) toggleFullScreen();
      return;
    }
    // Ctrl and Meta belong to the browser's shortcuts; Ctrl with Alt is AltGr, which types.
    if ((e.ctrlKey && !e.altKey) || e.metaKey) return;
    const mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
    send(Event.Key, [mods], e.key);
    if (kGameKeys.has(e.key) || [...e.key].length === 1) e.preventDefault();
  });

  // The mouse anywhere on the stage is the game's mouse: its place on the picture is the game's
  // pointer (beside the picture, the nearest edge), and its buttons count. The button that
  // starts the game again is the page's own.
  const onStage = (e) => !e.target.closest("button");
  stage.addEventListener("mousemove", (e) => {
    if (onStage(e)) send(Event.Motion, canvasPoint(e.clientX, e.clientY));
  });
  stage.addEventListener("mousedown", (e) => {
    if (!onStage(e)) return;
    e.preventDefault();
    startSound();
    send(Event.Motion, canvasPoint(e.clientX, e.clientY));
    send(Event.Buttons, [e.buttons & 3]);
  });
  // A button let go outside the stage is let go for the game too.
  window.addEventListener("mouseup", (e) => send(Event.Buttons, [e.buttons & 3]));
  stage.addEventListener("contextmenu", (e) => e.preventDefault());
  window.addEventListener("blur", () => send(Event.Blur, []));

  // Touch: the game's pointer goes where the finger is; lifting one finger is a left click,
  // two fingers together a right click (so a tablet answers "Ja" and "Nein").
  let touch = null;
  function onTouch(e) {
    e.preventDefault();
    if (e.touches.length > 0) {
      const t = e.touches[0];
      touch = touch || { fingers: 0 };
      touch.fingers = Math.max(touch.fingers, e.touches.length);
      touch.point = canvasPoint(t.clientX, t.clientY);
      send(Event.Touch, [...touch.point, 0]);
    } else if (touch) {
      startSound();
      send(Event.Touch, [...touch.point, touch.fingers >= 2 ? 2 : 1]);
      touch = null;
    }
  }
  for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"]) {
    canvas.addEventListener(type, onTouch, { passive: false });
  }

  // --- Sound ---------------------------------------------------------------------------------

  // Browsers let a page sound only after the hand did something; the first click or key starts
  // the one audio context, and "Klick mich!" goes.
  async function startSound() {
    if (state.soundStarted) return;
    state.soundStarted = true;
    klick.hidden = true;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    let ctx;
    try {
      ctx = new Context({ sampleRate: 48000, latencyHint: "interactive" });
    } catch (error) {
      ctx = new Context();
    }
    ctx.resume();
    const audio = {
      rate: ctx.sampleRate, played: 0, pushed: 0, wall: performance.now(), underruns: 0, sleeps: 0,
      context: ctx,
    };
    let node;
    if (ctx.audioWorklet && window.AudioWorkletNode) {
      await ctx.audioWorklet.addModule("pimu-audio.js");
      // The speaker takes no input: the browser prepares none for it at every quantum.
      node = new AudioWorkletNode(ctx, "pimu-speaker", { numberOfInputs: 0, outputChannelCount: [1] });
      node.port.onmessage = (m) => {
        audio.played = m.data.played;
        audio.underruns = m.data.underruns;
        audio.wall = performance.now();
      };
      audio.block = 128;
      audio.push = (samples) => node.port.postMessage(samples, [samples.buffer]);
      audio.flush = () => node.port.postMessage("flush");
    } else {
      // Pages served from elsewhere than this computer or https have no audio worklet.
      const queue = new SpeakerQueue();
      audio.block = 2048;
      node = ctx.createScriptProcessor(audio.block, 0, 1);
      node.onaudioprocess = (e) => {
        queue.fill(e.outputBuffer.getChannelData(0));
        audio.played = queue.played;
        audio.underruns = queue.underruns;
        audio.wall = performance.now();
      };
      audio.push = (samples) => queue.push(samples);
      audio.flush = () => {
        queue.flush();
        audio.played = queue.played;
      };
    }
    node.connect(ctx.destination);
    state.audio = audio;
  }

  // --- The end and the start again -----------------------------------------------------------

  // After an address the program could not start with, the button leads to the plain page.
  let againLeadsHome = false;
  again.addEventListener("click", () => {
    if (againLeadsHome) {
      location.href = location.pathname;
      return;
    }
    again.hidden = true;
    state.restart = true;
  });

  // A parent can throw away everything the page kept (the list, its backup, the settings).
  forget.addEventListener("click", () => {
    if (!window.confirm("Die Bestenliste und die Einstellungen dieser Seite löschen?")) return;
    try {
      const request = indexedDB.deleteDatabase(kStore);
      request.onsuccess = request.onerror = request.onblocked = () => location.reload();
    } catch (error) {
      tell("Der Browser lässt die gespeicherten Dateien nicht löschen.");
    }
  });

  // The command tail and the port's options from the address: "?/T" or "?--seed=3&/T". An address
  // that cannot be read gives nothing, and the reason is shown.
  function argumentsFromAddress() {
    const words = [];
    for (const item of location.search.replace(/^\?/, "").split("&")) {
      if (!item) continue;
      let text;
      try {
        text = decodeURIComponent(item.replace(/\+/g, " "));
      } catch (error) {
        state.badAddress = `Die Adresse ist ungültig: „${item}“ ist kein lesbarer Teil einer Adresse.`;
        return [];
      }
      const equals = text.indexOf("=");
      if (text.startsWith("--") && equals > 0) {
        words.push(text.slice(0, equals), text.slice(equals + 1));
      } else {
        words.push(text);
      }
    }
    return words;
  }

  // The browser's lock on the saves, while a save holds it.
  let saveLock = null;
  function releaseSaves() {
    if (!saveLock || !saveLock.done) return;
    clearTimeout(saveLock.timer);
    saveLock.release();
    saveLock = null;
  }

  // The program refused its options: the reason, and a way back to a start that works.
  function showRefusal(text) {
    loading.hidden = true;
    tell(text);
    againLeadsHome = true;
    again.hidden = false;
  }

  // --- Kept files ----------------------------------------------------------------------------

  // The browser's store of the files that outlast a visit (the database the file system's
  // IndexedDB layer keeps for "/kept": one record a path).
  const kStore = "/kept";
  const kStoreVersion = 21;
  const kRecords = "FILE_DATA";

  function openStore() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(kStore, kStoreVersion);
      } catch (error) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains(kRecords)) {
          db.createObjectStore(kRecords).createIndex("timestamp", "timestamp", { unique: false });
        }
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
  }

  // The plain files at the top of the store, as { name: bytes }. Anything else a record may hold
  // (a folder, a path elsewhere) is left where it is and never reaches the game.
  function readStore(db) {
    return new Promise((resolve) => {
      const files = {};
      try {
        const cursor = db.transaction(kRecords, "readonly").objectStore(kRecords).openCursor();
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) return resolve(files);
          const key = String(at.key);
          const value = at.value || {};
          const name = key.startsWith(`${kStore}/`) ? key.slice(kStore.length + 1) : "";
          // The file system keeps a file's bytes in whatever typed array it had them in.
          const bytes = value.contents;
          if (name && !name.includes("/") && ArrayBuffer.isView(bytes) &&
              (value.mode & 0o170000) === 0o100000) {
            files[name] = new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength);
          }
          at.continue();
        };
        cursor.onerror = () => resolve(files);
      } catch (error) {
        resolve(files);
      }
    });
  }

  // The kept files as { name: bytes }, or null when the browser keeps nothing; read while the
  // program itself still loads, so its start does not wait for the store.
  async function readKept() {
    let available = false;
    try {
      available = Boolean(window.indexedDB);
    } catch (error) {
      // Some browsers refuse even the look at it when the site may store nothing.
    }
    const db = available ? await openStore() : null;
    if (!db) return null;
    const files = await readStore(db);
    db.close();
    return files;
  }
  const keptRead = readKept();

  // Before the program starts: the kept files into the page's store folder, or the notice that
  // nothing will be kept.
  async function restoreKept(fs) {
    fs.mkdir(kStore);
    const files = await keptRead;
    if (!files) {
      state.storage = false;
      forget.hidden = true;
      tell("Dieser Browser lässt die Seite nichts speichern: die Bestenliste und die Einstellungen " +
           "gehen verloren, wenn die Seite geschlossen wird. Pimu spielt trotzdem.");
      return;
    }
    fs.mount(IDBFS, {}, kStore);
    for (const [name, bytes] of Object.entries(files)) fs.writeFile(`${kStore}/${name}`, bytes);
  }

  // --- Pimu's voice --------------------------------------------------------------------------

  // The samples of Pimu's voice are nearly all of the game's bytes, so they come in a file of their
  // own, fetched once the first picture is shown: the page starts without waiting for them. Their
  // names stand in the game folder from the start as empty files, so the game knows at once that
  // Pimu speaks; a sample read before the voice has arrived waits for it (the game stands still
  // meanwhile and the bar says what it waits for).
  const kVoice = "pimu-voice.data";
  // Where each sample lies in the file: { filename, start, end }, written in by the build.
  const kVoiceFiles = ["@PIMU_VOICE_FILES@"];
  const voicePending = new Set(kVoiceFiles.map((file) => file.filename));
  let voiceArriving = null;

  // The voice into the game folder; a voice that did not come is fetched again when next needed.
  function fetchVoice() {
    if (!voiceArriving) {
      voiceArriving = (async () => {
        const response = await fetch(kVoice, { credentials: "same-origin" });
        if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
        const bytes = new Uint8Array(await response.arrayBuffer());
        for (const file of kVoiceFiles) FS.writeFile(file.filename, bytes.subarray(file.start, file.end));
        voicePending.clear();
      })();
      voiceArriving.catch(() => {
        voiceArriving = null;
      });
    }
    return voiceArriving;
  }

  function placeVoiceNames(fs) {
    for (const file of kVoiceFiles) {
      fs.mkdirTree(file.filename.slice(0, file.filename.lastIndexOf("/")));
      fs.writeFile(file.filename, new Uint8Array(0));
    }
  }

  // The program asks before it reads a file still arriving: 1 once it is there, 0 when it could
  // not come (the bar says why, and the game ends naming the file).
  async function voiceArrived() {
    loading.textContent = "Lädt Pimus Stimme …";
    loading.hidden = false;
    try {
      await fetchVoice();
      return 1;
    } catch (error) {
      tell(`Pimus Stimme ist nicht angekommen (${kVoice}: ${error.message}).`);
      return 0;
    } finally {
      loading.hidden = true;
    }
  }

  window.addEventListener("resize", layout);
  window.addEventListener("orientationchange", layout);
  document.addEventListener("fullscreenchange", layout);

  return {
    state,
    picture, // what the game shows, before it is enlarged (the tests read it)
    arguments: argumentsFromAddress(),
    takeEvent: () => events.shift(),
    pause,
    present,
    placePicture,
    programStarted: () => {
      programReady = true;
      layout();
    },
    audioRate: () => (state.audio ? state.audio.rate : 0),
    audioBlock: () => (state.audio ? state.audio.block : 0),
    audioPush: (samples) => {
      if (!state.audio) return;
      state.audio.pushed += samples.length;
      state.audio.push(samples);
    },
    audioPlayed: () => state.audio,
    // In a long quiet the audio context sleeps (its thread would wake every few milliseconds for
    // silence); the program wakes it as soon as it has written the next sound.
    audioSleep: () => {
      if (!state.audio) return;
      state.audio.flush();
      state.audio.sleeps += 1;
      state.audio.context.suspend();
    },
    audioWake: () => {
      if (state.audio) state.audio.context.resume();
    },
    storage: () => state.storage,
    kept: () => {
      state.keptWrites += 1;
      releaseSaves();
    },
    notKept: () => {
      tell("Gespeichert ist nur bis zum Schließen der Seite: der Browser behält nichts.");
      releaseSaves();
    },
    ended: (status) => {
      state.ended = true;
      // Status 2: the program refused its options before it began.
      if (status === 2) {
        showRefusal(state.lastError || "Pimu kann mit dieser Adresse nicht starten.");
        return;
      }
      again.hidden = false;
    },
    // The program's standard error: its notices and reasons are for the parent too.
    printErr: (text) => {
      console.warn(text);
      const message = String(text).replace(/^pimu: /, "");
      if (message === String(text) || message.startsWith("Aufruf:")) return;
      state.lastError = message;
      tell(message);
    },
    restoreKept,
    placeVoiceNames,
    filePending: (path) => voicePending.has(path),
    voiceArrived,
    // The saves of all tabs one after another: the lock is held from before a save reads the list
    // until what it wrote has reached the store. 1 when held (the store's files are in /kept).
    lockSaves: async () => {
      if (!state.storage || !navigator.locks) return 0;
      return new Promise((held) => {
        navigator.locks.request("pimu-saves", () => new Promise(async (release) => {
          saveLock = { release, timer: 0, done: false };
          const db = await openStore();
          if (db) {
            const files = await readStore(db);
            db.close();
            for (const [name, bytes] of Object.entries(files)) FS.writeFile(`${kStore}/${name}`, bytes);
          }
          held(1);
        }));
      });
    },
    unlockSaves: () => {
      // The lock goes once what the save wrote has reached the store; a save that wrote nothing
      // lets it go after a moment.
      if (!saveLock) return;
      saveLock.done = true;
      saveLock.timer = setTimeout(releaseSaves, 2000);
    },
    badAddress: () => state.badAddress,
    showRefusal,
    restartWanted: () => {
      if (!state.restart) return 0;
      state.restart = false;
      state.ended = false;
      state.runs += 1;
      return 1;
    },
    showFailure: (text) => {
      loading.hidden = false;
      loading.textContent = text;
    },
  };
})();

// The program (pimu.wasm) is compiled from here on, while pimu.js is still being read and run:
// pimu.js is given it when it asks. A server that names the file's type otherwise than
// "application/wasm" refuses the compilation as the bytes arrive; then the whole file is
// compiled once it is there.
const pimuProgram = (() => {
  const kProgram = "pimu.wasm";
  const fetchProgram = () => fetch(kProgram, { credentials: "same-origin" });
  const compiled = (async () => {
    if (WebAssembly.compileStreaming) {
      try {
        return await WebAssembly.compileStreaming(fetchProgram());
      } catch (error) {
        console.warn("Pimu: das Programm wird erst nach dem Laden übersetzt", error);
      }
    }
    const response = await fetchProgram();
    if (!response.ok) throw new Error(`${kProgram}: ${response.status} ${response.statusText}`);
    return WebAssembly.compile(await response.arrayBuffer());
  })();
  compiled.catch(() => {}); // reported when pimu.js asks for the program
  return compiled;
})();

// The program's module: the files kept across visits are read back before it starts. An address
// that cannot be read starts nothing; its reason stands below the picture.
var Module = {
  arguments: pimuPage.arguments,
  noInitialRun: pimuPage.badAddress() !== "",
  preRun: [
    () => {
      pimuPage.placeVoiceNames(FS);
      addRunDependency("kept-files");
      pimuPage.restoreKept(FS).finally(() => removeRunDependency("kept-files"));
    },
  ],
  instantiateWasm: (imports, received) => {
    pimuProgram
      .then((program) => WebAssembly.instantiate(program, imports))
      .then((instance) => received(instance))
      .catch((error) => pimuPage.showFailure(`Pimu kann nicht starten: ${error}`));
    return {};
  },
  onRuntimeInitialized: () => {
    pimuPage.programStarted();
    if (pimuPage.badAddress()) pimuPage.showRefusal(pimuPage.badAddress());
  },
  print: (text) => console.log(text),
  printErr: (text) => pimuPage.printErr(text),
  onAbort: (what) => pimuPage.showFailure(`Pimu ist abgestürzt: ${what}`),
};
