// The page around the program: German loading status, a clear word when the browser
// cannot run it, and a page of its own when the program has ended.
(function () {
  "use strict";
  const loading = document.getElementById("turmlabor-loading");
  const ended = document.getElementById("turmlabor-ended");
  const canvas = document.getElementById("turmlabor-canvas");
  const status = document.getElementById("turmlabor-status");
  const progress = document.getElementById("turmlabor-progress");
  const error = document.getElementById("turmlabor-error");
  const steps = { Downloading: [1, "Turmlabor wird geladen …"],
                  Compiling: [2, "Turmlabor wird vorbereitet …"],
                  Running: [3, "Turmlabor startet …"] };

  function show(part) {
    loading.hidden = part !== loading;
    ended.hidden = part !== ended;
    canvas.style.display = part === canvas ? "block" : "none";
  }

  function fail(text) {
    show(loading);
    progress.hidden = true;
    status.hidden = true;
    error.hidden = false;
    error.textContent = text;
  }

  if (typeof WebAssembly === "undefined") {
    fail("Dieser Browser kann kein WebAssembly ausführen. Bitte nutzen Sie einen " +
         "aktuellen Browser (Firefox, Chrome, Edge, Safari) oder die Desktop-Fassung.");
    return;
  }

  document.getElementById("turmlabor-restart").addEventListener("click", function () {
    window.location.reload();
  });

  // Programmende and Datei › Beenden: the program tells the page it has ended.
  window.turmlaborEnded = function () {
    show(ended);
    document.getElementById("turmlabor-restart").focus();
  };

  // Alt with a letter is the program's access key, but browsers open their own menus
  // with some of them (Firefox: Alt+E, Alt+T and others; Chromium on Windows: Alt+E,
  // Alt+F), and Alt alone shows Firefox's menu bar. While the program has the keyboard,
  // these keys stay with it; the program still receives them.
  function keepAccessKeysFromBrowser(event) {
    if (event.target !== canvas || event.ctrlKey || event.metaKey)
      return;
    if (event.key === "Alt" || (event.altKey && event.key.length === 1))
      event.preventDefault();
  }
  window.addEventListener("keydown", keepAccessKeysFromBrowser, true);
  window.addEventListener("keyup", keepAccessKeysFromBrowser, true);

  const loader = QtLoader({
    canvasElements: [canvas],
    showLoader: function (subState) {
      show(loading);
      const step = steps[subState] || [0, "Turmlabor wird geladen …"];
      progress.value = step[0];
      status.textContent = step[1];
    },
    showError: function (text) {
      fail("Turmlabor konnte nicht gestartet werden: " + text);
    },
    showExit: function () {
      if (loader.crashed) {
        fail("Turmlabor ist unerwartet beendet worden. Laden Sie die Seite neu, " +
             "um es wieder zu starten.");
        return;
      }
      window.turmlaborEnded();
    },
    showCanvas: function () {
      show(canvas);
      canvas.focus();
    },
  });
  loader.loadEmscriptenModule("turmlabor");
})();
