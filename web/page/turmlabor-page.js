// The page around the program: German loading status, a clear word when the browser
// cannot run it, and a page of its own when the program has ended.
(function () {
  "use strict";
  const loading = document.getElementById("turmlabor-loading");
  const ended = document.getElementById("turmlabor-ended");
  const canvas = document.getElementById("turmlabor-canvas");
  const program = document.getElementById("turmlabor-program");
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
    program.hidden = part !== canvas;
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

  // On a touch screen, the page's own text field over the program's focused entry field
  // (web/page_text_input.h): tapping it brings up the on-screen keyboard, which a
  // canvas cannot. What the keyboard changes goes to the program as the characters
  // replaced and the ones put in; the program applies its entry rules and gives the
  // field's text back. Keys that do not edit (Alt with a letter, Enter, Escape, Tab, the
  // function keys) go on to the program, as if typed on the canvas.
  window.turmlaborTextInput = (function () {
    const input = document.createElement("input");
    input.type = "text";
    input.id = "turmlabor-text-input";
    input.autocomplete = "off";
    input.setAttribute("autocapitalize", "off");
    input.hidden = true;
    document.body.appendChild(input);
    let edited = null;
    const give = window.turmlaborReportEdits(input, function (start, end, text) {
      if (edited)
        edited(start, end, text);
    });

    const editingKeys = /^(Backspace|Delete|Arrow.*|Home|End|Shift|Control|Meta|CapsLock|Dead|Process|Unidentified)$/;
    function passOn(event) {
      const editing = !event.altKey && (event.key.length === 1 || editingKeys.test(event.key));
      if (editing || event.isComposing)
        return;
      window.turmlaborKeyToProgram(event);
    }
    input.addEventListener("keydown", passOn);
    input.addEventListener("keyup", passOn);

    // The keys go to the program whenever no field of the page has them: a tap on the
    // canvas takes the focus from the text field (and the on-screen keyboard goes away),
    // but a hardware keyboard still types into the program.
    function keysToProgram() {
      if (!document.activeElement || document.activeElement === document.body)
        canvas.focus({ preventScroll: true });
    }
    input.addEventListener("blur", function () { setTimeout(keysToProgram, 0); });

    return {
      connect: function (callback) { edited = callback; },
      // x, y, width, height: the field's place on the canvas, in CSS pixels.
      show: function (x, y, width, height, name, numeric) {
        // A student working in the screen reader's view has its own field there.
        if (document.getElementById("turmlabor-view").contains(document.activeElement))
          return;
        const r = canvas.getBoundingClientRect();
        input.style.left = (r.left + window.scrollX + x) + "px";
        input.style.top = (r.top + window.scrollY + y) + "px";
        input.style.width = width + "px";
        input.style.height = height + "px";
        input.style.fontSize = Math.max(11, Math.round(height * 0.6)) + "px";
        input.setAttribute("aria-label", name);
        input.inputMode = numeric ? "numeric" : "text";
        input.hidden = false;
        if (document.activeElement !== input)
          input.focus({ preventScroll: true });
      },
      update: function (text, start, end) {
        give(text);
        if (document.activeElement === input)
          input.setSelectionRange(start, end);
      },
      hide: function () {
        const hadKeys = document.activeElement === input;
        input.hidden = true;
        if (hadKeys)
          canvas.focus({ preventScroll: true });
        keysToProgram();
      },
    };
  })();

  // After one visit the program starts also without the network (service-worker.js).
  // Registered once the program runs, so that its caching does not slow the first start.
  function keepForOffline() {
    if ("serviceWorker" in navigator && window.isSecureContext)
      navigator.serviceWorker.register("service-worker.js").catch(function () {});
  }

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
      // A screen reader hears a focus only on an element the browser has already shown it;
      // the canvas, shown just now, gets the focus again once it has.
      requestAnimationFrame(function () {
        requestAnimationFrame(function () {
          if (document.activeElement === canvas) {
            canvas.blur();
            canvas.focus();
          }
        });
      });
      keepForOffline();
    },
  });
  loader.loadEmscriptenModule("turmlabor");
})();
