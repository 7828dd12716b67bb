// The page around the program: German loading status, a clear word when the browser
// cannot run it, and a page of its own when the program has ended.
(function () {
  "use strict";
  const loading = document.getElementById("turmlabor-loading");
  const ended = document.getElementById("turmlabor-ended");
  const program = document.getElementById("turmlabor-program");
  const status = document.getElementById("turmlabor-status");
  const progress = document.getElementById("turmlabor-progress");
  const error = document.getElementById("turmlabor-error");
  const screen = window.turmlaborScreen;

  function step(value, text) {
    progress.value = value;
    status.textContent = text;
  }

  function show(part) {
    loading.hidden = part !== loading;
    ended.hidden = part !== ended;
    program.hidden = part !== program;
    program.classList.remove("turmlabor-starting");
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
    if (!screen.has(event.target) || event.ctrlKey || event.metaKey)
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
  // function keys) go on to the program, as if typed on its window.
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

    // The keys go to the program whenever no field of the page has them: a tap on a
    // window takes the focus from the text field (and the on-screen keyboard goes away),
    // but a hardware keyboard still types into the program.
    function keysToProgram() {
      if (!document.activeElement || document.activeElement === document.body)
        screen.focus();
    }
    input.addEventListener("blur", function () { setTimeout(keysToProgram, 0); });

    return {
      connect: function (callback) { edited = callback; },
      // x, y, width, height: the field's place on the program's screen, in CSS pixels.
      show: function (x, y, width, height, name, numeric) {
        // A student working in the screen reader's view has its own field there.
        if (document.getElementById("turmlabor-view").contains(document.activeElement))
          return;
        const r = screen.element.getBoundingClientRect();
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
          screen.focus();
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

  // The program's windows are laid out in the page (so that Qt's screen has the page's
  // size) as soon as its code runs, but stay under the loading page until the main
  // window's first frame is drawn: the program tells the page (turmlaborDrawn), and the
  // frame is in the canvas once the browser's next animation frame has run.
  function start() {
    show(loading);
    program.hidden = false;
    program.classList.add("turmlabor-starting");
    step(3, "Turmlabor startet …");
  }

  window.turmlaborDrawn = function () {
    requestAnimationFrame(function () {
      show(program);
      screen.focus();
      // A screen reader hears a focus only on an element the browser has already shown
      // it; the window, shown just now, gets the focus again once it has.
      requestAnimationFrame(function () {
        requestAnimationFrame(function () { screen.focusAgain(); });
      });
      keepForOffline();
    });
  };

  function exited(exit) {
    if (exit.crashed) {
      fail("Turmlabor ist unerwartet beendet worden. Laden Sie die Seite neu, " +
           "um es wieder zu starten.");
      return;
    }
    window.turmlaborEnded();
  }

  step(1, "Turmlabor wird geladen …");
  qtLoad({
    qt: {
      containerElements: [screen.element],
      entryFunction: window.turmlabor_entry,
      onLoaded: start,
      onExit: exited,
    },
  }).catch(function () {
    fail("Turmlabor konnte in diesem Browser nicht gestartet werden. Bitte laden Sie " +
         "die Seite neu; hilft das nicht, nutzen Sie einen aktuellen Browser (Firefox, " +
         "Chrome, Edge, Safari) oder die Desktop-Fassung.");
  });
})();
