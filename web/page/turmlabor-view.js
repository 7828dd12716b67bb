// The program's windows for a screen reader (web/page_view.h): the program describes
// its windows' controls, this keeps page elements in step with them, and hands back what
// a student does with those elements. Statuses go into a live region, messages into an
// alert. Also the reporting of a text field's changes, which the tablet's text field
// (turmlabor-page.js) shares.
(function () {
  "use strict";

  // Reports what changed in `input` since the text it was given last: the UTF-16
  // positions replaced and the characters put in, never half a character. A composition
  // (dead keys, an input method) is reported once it is done. Returns the function that
  // gives the input its text.
  window.turmlaborReportEdits = function (input, edited) {
    let given = input.value;
    let composing = false;
    const high = (c) => c >= 0xd800 && c <= 0xdbff;
    const low = (c) => c >= 0xdc00 && c <= 0xdfff;
    function report() {
      const now = input.value;
      let start = 0;
      while (start < given.length && start < now.length && given[start] === now[start])
        ++start;
      let end = given.length, nowEnd = now.length;
      while (end > start && nowEnd > start && given[end - 1] === now[nowEnd - 1]) {
        --end;
        --nowEnd;
      }
      if (start > 0 && high(given.charCodeAt(start - 1)))
        --start;
      if (end < given.length && low(given.charCodeAt(end))) {
        ++end;
        ++nowEnd;
      }
      if (end > start || nowEnd > start)
        edited(start, end, now.slice(start, nowEnd));
    }
    input.addEventListener("compositionstart", function () { composing = true; });
    input.addEventListener("compositionend", function () { composing = false; report(); });
    input.addEventListener("input", function (event) {
      if (!composing && !event.isComposing)
        report();
    });
    return function give(text) {
      given = text;
      if (input.value !== text)
        input.value = text;
    };
  };

  // A key typed on the page that the program answers: dispatched on its window, where
  // the program listens, as if typed there.
  window.turmlaborKeyToProgram = function (event) {
    const target = window.turmlaborScreen.keyTarget();
    event.preventDefault();
    event.stopPropagation();
    if (!target)
      return;
    target.dispatchEvent(new KeyboardEvent(event.type, {
      key: event.key, code: event.code, location: event.location, repeat: event.repeat,
      altKey: event.altKey, ctrlKey: event.ctrlKey, shiftKey: event.shiftKey,
      metaKey: event.metaKey, bubbles: true, cancelable: true }));
  };

  let program = null; // activate, focus, edit, step: given by the program
  const elements = new Map(); // a control's key -> its element
  let programFocus = null; // the key of the control with the program's keyboard
  let keysInView = false;

  function view() { return document.getElementById("turmlabor-view"); }

  // Alt with a letter (the access keys), Alt alone, Escape and the function keys go on to
  // the program wherever the page's focus is while the program runs (in the view, or
  // nowhere after a screen reader moved through the page); Tab, Enter and Space stay with
  // the page. On the canvas the program has them anyway.
  function passAccessKeys(event) {
    if (window.turmlaborScreen.has(event.target) ||
        document.getElementById("turmlabor-program").hidden)
      return;
    if (event.altKey || event.key === "Alt" || event.key === "Escape" || /^F\d+$/.test(event.key))
      window.turmlaborKeyToProgram(event);
  }

  function focusable(element) {
    return element.matches("input, button, a") ? element : element.querySelector("input, button, a");
  }

  function make(node) {
    let element, control;
    switch (node.role) {
    case "window":
      element = document.createElement("section");
      element.append(document.createElement("h2"), document.createElement("div"));
      break;
    case "button":
    case "command":
      element = control = document.createElement("button");
      element.type = "button";
      break;
    case "checkbox":
    case "field":
    case "spin":
      element = document.createElement("label");
      element.append(document.createElement("span"));
      control = document.createElement("input");
      control.type = node.role === "checkbox" ? "checkbox" : "text";
      element.append(control);
      // A check box's state is the program's: a click asks the program, which answers.
      if (node.role !== "checkbox") {
        control.autocomplete = "off";
        control.turmlaborGive = window.turmlaborReportEdits(control, function (start, end, text) {
          program.edit(element.dataset.id, start, end, text);
        });
      }
      if (node.role === "spin") {
        control.setAttribute("role", "spinbutton");
        control.inputMode = "numeric";
        control.addEventListener("keydown", function (event) {
          if (event.key === "ArrowUp" || event.key === "ArrowDown") {
            event.preventDefault();
            program.step(element.dataset.id, event.key === "ArrowUp" ? 1 : -1);
          }
        });
      }
      break;
    case "link":
      element = control = document.createElement("a");
      element.href = "#";
      break;
    case "list":
      element = document.createElement("div");
      element.append(document.createElement("p"), document.createElement("ul"));
      break;
    case "menubar":
    case "menu":
    case "group":
      element = document.createElement("div");
      element.setAttribute("role", "group");
      break;
    default:
      element = document.createElement("p");
    }
    element.dataset.role = node.role;
    if (control) {
      control.addEventListener("focus", function () {
        if (element.dataset.id)
          program.focus(element.dataset.id);
      });
      if (control.tagName !== "INPUT" || node.role === "checkbox") {
        // After the click's own handling: a check box whose click was cancelled gets its
        // old state back at the end of it, and the program's answer must come later.
        control.addEventListener("click", function (event) {
          event.preventDefault();
          if (control.getAttribute("aria-disabled") !== "true")
            setTimeout(function () { program.activate(element.dataset.id); }, 0);
        });
      }
    }
    return element;
  }

  function setAttribute(element, name, value) {
    if (value === undefined || value === null || value === "" || value === false)
      element.removeAttribute(name);
    else if (element.getAttribute(name) !== String(value))
      element.setAttribute(name, String(value));
  }

  function setText(element, text) {
    if (element.textContent !== text)
      element.textContent = text;
  }

  function update(element, node) {
    element.dataset.id = node.id || "";
    const control = focusable(element) || element;
    setAttribute(control, "aria-keyshortcuts", node.keys);
    setAttribute(control, "aria-disabled", node.disabled ? "true" : "");
    switch (node.role) {
    case "window": {
      const [heading, body] = element.children;
      setText(heading, node.name);
      setAttribute(element, "role", node.modal ? "dialog" : "region");
      setAttribute(element, "aria-modal", node.modal ? "true" : "");
      setAttribute(element, "aria-label", node.name);
      place(body, node.children || [], node.id);
      break;
    }
    case "button":
    case "link":
      setText(element, node.name);
      break;
    case "command":
      setText(element, node.name);
      setAttribute(element, "aria-pressed", node.checked === undefined ? "" : String(node.checked));
      break;
    case "checkbox":
      setText(element.firstChild, node.name);
      control.checked = node.checked;
      break;
    case "field":
    case "spin":
      setText(element.firstChild, node.name);
      control.readOnly = node.readOnly;
      setAttribute(control, "aria-description", node.description);
      if (node.role === "spin") {
        setAttribute(control, "aria-valuemin", node.min);
        setAttribute(control, "aria-valuemax", node.max);
        setAttribute(control, "aria-valuenow", node.now);
      }
      control.turmlaborGive(node.value);
      break;
    case "list": {
      const [summary, list] = element.children;
      setText(summary, node.description || "");
      setAttribute(list, "aria-label", node.name);
      const shown = Array.from(list.children, (item) => item.textContent);
      if (shown.join("\n") !== node.items.join("\n") || shown.length !== node.items.length) {
        list.replaceChildren(...node.items.map((text) => {
          const item = document.createElement("li");
          item.textContent = text;
          return item;
        }));
      }
      break;
    }
    case "menubar":
    case "group":
      setAttribute(element, "aria-label", node.name || "Menüleiste");
      place(element, node.children || [], node.id);
      break;
    case "menu":
      setAttribute(element, "aria-label", "Menü " + node.name);
      place(element, node.children || [], node.id);
      break;
    default:
      setText(element, node.name);
    }
  }

  // Puts the elements of `nodes` into `container` in order, reusing each control's
  // element, so that the element a screen reader is on stays where it is.
  function place(container, nodes, parentKey) {
    const wanted = nodes.map(function (node, index) {
      const key = node.id ? node.role + ":" + node.id : parentKey + "/" + index;
      let element = elements.get(key);
      if (!element || element.dataset.role !== node.role) {
        element = make(node);
        elements.set(key, element);
      }
      element.turmlaborKey = key;
      update(element, node);
      if (node.focused)
        programFocus = key;
      return element;
    });
    wanted.forEach(function (element, index) {
      if (container.children[index] !== element)
        container.insertBefore(element, container.children[index] || null);
    });
    while (container.children.length > wanted.length)
      container.lastChild.remove();
  }

  function forgetRemoved() {
    for (const [key, element] of elements)
      if (!element.isConnected)
        elements.delete(key);
  }

  window.turmlaborView = {
    connect: function (functions) { program = functions; },

    describe: function (text) {
      const windows = JSON.parse(text);
      noteWhereKeysAre();
      const before = programFocus;
      programFocus = null;
      place(view(), windows, "");
      forgetRemoved();
      // Where the student works in the view, the view's focus follows the program's
      // keyboard when that moves (a message opens or closes, a window opens).
      const target = programFocus && elements.get(programFocus);
      if (keysInView && programFocus !== before && target) {
        const control = focusable(target);
        if (control && document.activeElement !== control)
          control.focus();
      }
    },

    announce: function (status) {
      const line = document.createElement("p");
      line.textContent = status;
      // A new line each time: the same status twice is spoken twice.
      document.getElementById("turmlabor-announcement").replaceChildren(line);
    },

    alert: function (caption, text) {
      const alert = document.getElementById("turmlabor-alert");
      if (!caption) {
        alert.replaceChildren();
        return;
      }
      // The message answers the change; a status said before it may no longer hold (Pop
      // with its report has changed the stack), so it is not left to be read again.
      document.getElementById("turmlabor-announcement").replaceChildren();
      // Kind and text in one paragraph: a screen reader hears each block that arrives in
      // an alert (Orca 48 says the whole alert, then its first block again).
      const message = document.createElement("p");
      message.textContent = `${caption}\n\n${text}`;
      message.style.whiteSpace = "pre-line";
      alert.replaceChildren(message);
    },
  };

  // Whether the student works in the view: the page's focus is in it, or was there
  // last and its element has gone (a window closed). The program gives a window's canvas
  // the browser's focus itself when it makes that window active (a message opens): that
  // moves the student out of the view only after a press on the windows.
  let pressedOnWindows = false;
  document.addEventListener("pointerdown", (event) => {
    pressedOnWindows = window.turmlaborScreen.has(event.target);
  }, true);
  function noteWhereKeysAre() {
    const active = document.activeElement;
    if (!active || active === document.body)
      return;
    const inScreen = window.turmlaborScreen.has(active);
    if (keysInView && inScreen && !pressedOnWindows)
      return;
    keysInView = view().contains(active);
  }

  document.addEventListener("keydown", passAccessKeys);
  document.addEventListener("keyup", passAccessKeys);
  document.addEventListener("focusin", noteWhereKeysAre);
})();
