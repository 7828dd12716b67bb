// The program's screen in the page: the element Qt lays the program's windows out in
// (each window an element with a canvas of its own, inside a shadow root Qt makes), the
// keyboard given to the program's window, and those windows made what a screen reader
// should meet: each canvas one named application, as the page's hint describes, and
// none of Qt's own "Enable Screen Reader" buttons, whose copy of the windows knows no
// lists, live regions or access keys (the page's view, turmlabor-view.js, stands in).
(function () {
  "use strict";
  const element = document.getElementById("turmlabor-screen");
  const name = element.dataset.windowName;
  const canvasSelector = "canvas.qt-window-content";

  function root() {
    const host = element.querySelector("#qt-shadow-container");
    return host ? host.shadowRoot : null;
  }

  // The window on top of those shown: Qt stacks them by their z-index.
  function topWindow() {
    const shadow = root();
    let top = null;
    let topZ = -Infinity;
    for (const window of shadow ? shadow.querySelectorAll(".qt-window") : []) {
      if (window.style.display === "none")
        continue;
      const z = Number(window.style.zIndex) || 0;
      if (z >= topZ) {
        top = window;
        topZ = z;
      }
    }
    return top;
  }

  // The canvas that has the keyboard, else the top window's. Qt sends a key to the
  // window it has made active, whichever of its windows the key arrived at.
  function activeCanvas() {
    const shadow = root();
    const focused = shadow ? shadow.activeElement : null;
    if (focused && focused.matches(canvasSelector))
      return focused;
    const top = topWindow();
    return top ? top.querySelector(canvasSelector) : null;
  }

  // The elements of `node` (an element or the shadow root), itself among them, that match.
  function matching(node, selector) {
    const found = [...node.querySelectorAll(selector)];
    if (node.nodeType === Node.ELEMENT_NODE && node.matches(selector))
      found.push(node);
    return found;
  }

  function prepare(node) {
    if (node.nodeType !== Node.ELEMENT_NODE && node.nodeType !== Node.DOCUMENT_FRAGMENT_NODE)
      return;
    const canvases = matching(node, canvasSelector);
    for (const canvas of canvases) {
      canvas.removeAttribute("aria-hidden");
      canvas.setAttribute("role", "application");
      canvas.setAttribute("aria-label", name);
      // Qt makes the canvas editable for the clipboard's events; a screen reader would
      // then call it a text field. The program's fields take their text from the keys
      // (and on a touch screen from the page's own text field).
      canvas.tabIndex = -1;
      canvas.contentEditable = "false";
      canvas.addEventListener("contextmenu", (event) => event.preventDefault());
    }
    // Qt removes its buttons itself later, so they stay in place, hidden from everyone.
    for (const button of matching(node, ".qt-window-a11y-container > button")) {
      button.style.display = "none";
      button.setAttribute("aria-hidden", "true");
      button.tabIndex = -1;
    }
  }

  // The title bars Qt lays out in the page, in the look the program's windows had when
  // Qt drew them itself: the program's sans-serif font, white on blue while active.
  const titleBars = `
    .qt-window .title-bar { background: #3c7fc0; color: #fff; }
    .qt-window.inactive .title-bar { background: #9a9a9a; opacity: 1; }
    .title-bar .window-name { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; }`;

  function watch(shadow) {
    const style = document.createElement("style");
    style.textContent = titleBars;
    shadow.append(style);
    prepare(shadow);
    // A click on a window the program does not make active (one a message blocks, the
    // screen around the windows) leaves the browser's focus on no canvas once Qt has
    // given it to the window it keeps active (Firefox moves it after the click's own
    // events), and so does a closed window that had it (a menu): the keys go back to the
    // window the program keeps active.
    // Only where the keys were in the program's windows: a student who works in the
    // page's view for screen readers, or has left the focus nowhere, keeps it so.
    // A browser window that the system has not given the keyboard sends no focus events,
    // so a press also looks where the focus is.
    let keysInScreen = false;
    document.addEventListener("focusin", (event) => {
      keysInScreen = element.contains(event.target);
    }, true);
    document.addEventListener("pointerdown", () => {
      keysInScreen = element.contains(document.activeElement);
    }, true);
    const keepKeys = () => setTimeout(() => {
      const page = document.activeElement;
      if (keysInScreen && !shadow.activeElement && (!page || page === document.body))
        window.turmlaborScreen.focus();
    }, 0);
    shadow.addEventListener("focusout", (event) => {
      if (!event.relatedTarget)
        keepKeys();
    });
    shadow.addEventListener("pointerup", keepKeys, true);
    shadow.addEventListener("click", keepKeys, true);
    new MutationObserver((changes) => {
      for (const change of changes) {
        change.addedNodes.forEach(prepare);
        if (change.removedNodes.length)
          keepKeys();
      }
    }).observe(shadow, { childList: true, subtree: true });
  }

  // Qt makes its shadow root when the program starts.
  new MutationObserver((changes, observer) => {
    const shadow = root();
    if (!shadow)
      return;
    observer.disconnect();
    watch(shadow);
  }).observe(element, { childList: true, subtree: true });

  window.turmlaborScreen = {
    element: element,
    // Whether an event's target is in the program's windows (the shadow root's events
    // reach the page with its host as their target).
    has: (target) => target instanceof Node && element.contains(target),
    // Where keys for the program go: a window's canvas; null before the program runs.
    keyTarget: activeCanvas,
    focus: function () {
      const canvas = activeCanvas();
      if (canvas)
        canvas.focus({ preventScroll: true });
    },
    // Focused again, so that a screen reader hears a focus the browser gave before it
    // had shown the element.
    focusAgain: function () {
      const shadow = root();
      const canvas = shadow ? shadow.activeElement : null;
      if (canvas && canvas.matches(canvasSelector)) {
        canvas.blur();
        canvas.focus({ preventScroll: true });
      }
    },
  };
})();
