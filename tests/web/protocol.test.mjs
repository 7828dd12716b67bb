// The page protocol (web/PROTOCOL.md) held by both sides: every name the program and the
// page use is written down there and used as written on each side; the program's
// descriptions have the fields the list gives; the view follows a change the program
// makes without being asked (a click on the canvas) within a few frames, and nothing
// is sent or woken while nothing happens (once the cursor has stopped blinking).
//   node --test protocol.test.mjs        with TURMLABOR_WEB_SITE=<the built folder>
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { browsers, click, clickEntryField, openProgram, until, windowNamed } from "./turmlabor_page.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const read = (folder, ending) => fs.readdirSync(path.join(root, folder))
  .filter((f) => f.endsWith(ending))
  .map((f) => fs.readFileSync(path.join(root, folder, f), "utf8")).join("\n");
const protocol = fs.readFileSync(path.join(root, "web/PROTOCOL.md"), "utf8");
// The program's side: the browser layer, and the browser platform, which ends the page.
const program = read("web", ".cpp") + "\n" +
  fs.readFileSync(path.join(root, "platform/platform_web.cpp"), "utf8");
const page = read("web/page", ".js");

// `window.turmlaborView.describe(json)` -> ["turmlaborView", "describe"]; the list's
// page → program names (`activate(id)`) -> ["", "activate"].
function namesInProtocol() {
  const names = [];
  for (const row of protocol.split("\n").filter((l) => l.startsWith("| program") || l.startsWith("| page"))) {
    const named = row.split("|")[2].match(/`([^`]*)`/);
    if (!named)
      continue;
    const window = named[1].match(/^window\.(turmlabor\w+)(?:\.(\w+))?/);
    if (window)
      names.push({ direction: row.split("|")[1].trim(), object: window[1], member: window[2] ?? "" });
    else
      names.push({ direction: row.split("|")[1].trim(), object: "", member: named[1].match(/^\w+/)[0] });
  }
  return names;
}

describe("the page protocol, in the sources", () => {
  const names = namesInProtocol();
  test("the list names what the view, the text field, the end and the bridge use", () => {
    const objects = new Set(names.map((n) => n.object));
    for (const object of ["turmlaborView", "turmlaborTextInput", "turmlaborEnded",
                          "turmlaborState", "turmlaborFillTo"])
      assert.ok(objects.has(object), `${object} in PROTOCOL.md`);
  });

  test("each name on the list is used on both sides as written", () => {
    for (const { direction, object, member } of names) {
      const what = `${direction}: ${object}${member ? "." + member : ""}`;
      if (object) {
        assert.match(program, new RegExp(`"${object}"`), `${what}: the program names it`);
        if (member)
          assert.match(program, new RegExp(`"${member}"`), `${what}: the program calls it`);
        if (object !== "turmlaborState" && object !== "turmlaborFillTo") {
          assert.match(page, new RegExp(`window\\.${object}\\s*=`), `${what}: the page defines it`);
          if (member)
            assert.match(page, new RegExp(`\\b${member}: function`), `${what}: the page defines it`);
        }
      } else {
        // What the page calls on the program: handed over by name in a connect, called
        // by that name on the page.
        assert.match(program, new RegExp(`"${member}"|\\b${member}\\(`), `${what}: the program hands it over`);
        assert.match(page, new RegExp(`(program|edited)\\.${member}\\(|\\b${member}\\(`),
                     `${what}: the page calls it`);
      }
    }
  });

  test("neither side uses a window name the list does not have", () => {
    const listed = new Set(names.map((n) => n.object));
    const used = [...program.matchAll(/"(turmlabor[A-Z]\w*)"/g), ...page.matchAll(/window\.(turmlabor[A-Z]\w*)/g)]
      .map((m) => m[1])
      // Embind's names, private to the program, and the page's own helpers, private
      // to the page, are not shared.
      .filter((n) => !/^turmlabor(View|Bridge)[A-Z]|^turmlaborTextEdited$/.test(n))
      .filter((n) => !["turmlaborReportEdits", "turmlaborKeyToProgram", "turmlaborScreen"].includes(n));
    for (const name of used)
      assert.ok(listed.has(name), `${name} is used but not in PROTOCOL.md`);
  });
});

// Records every call the program makes on the page's view, and the page's timers, from
// before the page's own scripts run.
function recordCalls() {
  window.turmlaborCalls = [];
  window.turmlaborTimers = 0;
  const setTimeoutOfPage = window.setTimeout;
  window.setTimeout = function (...args) {
    ++window.turmlaborTimers;
    return setTimeoutOfPage.apply(this, args);
  };
  const setIntervalOfPage = window.setInterval;
  window.setInterval = function (...args) {
    window.turmlaborTimers += 1000;
    return setIntervalOfPage.apply(this, args);
  };
  let view;
  Object.defineProperty(window, "turmlaborView", {
    configurable: true,
    get: () => view,
    set: (given) => {
      view = {};
      for (const [name, f] of Object.entries(given))
        view[name] = (...args) => {
          window.turmlaborCalls.push({ name, args: name === "connect" ? [] : args, at: performance.now() });
          return f(...args);
        };
    },
  });
}

const roles = new Set(["button", "checkbox", "field", "spin", "text", "link", "list", "menu",
                       "command", "menubar", "group"]);
const fields = new Set(["id", "role", "name", "description", "keys", "focused", "disabled",
                        "checked", "value", "readOnly", "now", "min", "max", "items", "children"]);

function checkControl(control, where) {
  assert.ok(roles.has(control.role), `${where}: role ${control.role}`);
  for (const field of Object.keys(control))
    assert.ok(fields.has(field), `${where}: field ${field} of ${control.role} is not in the list`);
  assert.equal(typeof control.name, "string", `${where}: name`);
  if (control.role === "list")
    assert.ok(Array.isArray(control.items), `${where}: a list has items`);
  for (const [i, child] of (control.children ?? []).entries())
    checkControl(child, `${where} > ${control.role} ${i}`);
}

function checkDescription(json) {
  const windows = JSON.parse(json);
  assert.ok(Array.isArray(windows), "an array of windows");
  for (const w of windows) {
    assert.deepEqual(Object.keys(w).sort(), ["children", "id", "modal", "name", "role"]);
    assert.ok(w.role === "window" || w.role === "menubar", `window role ${w.role}`);
    assert.equal(typeof w.modal, "boolean");
    for (const [i, control] of w.children.entries())
      checkControl(control, `${w.name} ${i}`);
  }
}

describe("the page protocol, spoken by the program in Chromium", { concurrency: false }, () => {
  let opened, tab;
  before(async () => {
    opened = await openProgram(browsers.chromium, (p) => p.evaluateOnNewDocument(recordCalls));
    tab = opened.page;
    await until(tab, "the main window", (s) => windowNamed(s, "Turmlabor - Demonstration"), 60);
  });
  after(() => opened?.close());

  const calls = () => tab.evaluate(() => window.turmlaborCalls);

  test("the program connects once and describes its windows with the listed fields", async () => {
    await click(tab, "Erzeugen");
    await until(tab, "the column", (s) => s.column.visible);
    const made = await calls();
    assert.equal(made.filter((c) => c.name === "connect").length, 1, "one connect");
    const descriptions = made.filter((c) => c.name === "describe");
    assert.ok(descriptions.length >= 2, "described at start and after Erzeugen");
    for (const d of descriptions)
      checkDescription(d.args[0]);
    // Only when something changed: never the same description twice in a row.
    for (let i = 1; i < descriptions.length; ++i)
      assert.notEqual(descriptions[i].args[0], descriptions[i - 1].args[0], `description ${i}`);
  });

  test("a Push by a click on the canvas is described to the view without being asked", async () => {
    await clickEntryField(tab);
    await tab.keyboard.type("42");
    await until(tab, "42 in the entry field", (s) => s.column.entryLength === 2);
    const described = (await calls()).filter((c) => c.name === "describe").length;
    await click(tab, "Push");
    // The description that answers the click, as the view's list shows it: without a
    // change feed it would never come, since nothing asks. The bound is for a loaded
    // machine; it comes within a few frames.
    const bound = 20000;
    const seen = await tab.evaluate((bound) => new Promise((resolve) => {
      const items = () => Array.from(document.querySelectorAll("#turmlabor-view li"), (li) => li.textContent);
      const started = performance.now();
      const done = () => items().some((t) => t.includes("42"));
      if (done())
        return resolve(0);
      const observer = new MutationObserver(() => {
        if (done()) {
          observer.disconnect();
          resolve(Math.round(performance.now() - started));
        }
      });
      observer.observe(document.body, { childList: true, subtree: true, characterData: true });
      setTimeout(() => { observer.disconnect(); resolve(`not within ${bound} ms: ${JSON.stringify(items())}`); }, bound);
    }), bound);
    console.log(`the Push in the view after ${seen} ms`);
    assert.ok(typeof seen === "number", `the view: ${seen}`);
    assert.ok((await calls()).filter((c) => c.name === "describe").length > described);
  });

  test("while nothing happens, nothing is described, nothing polls and the cursor rests", async () => {
    await click(tab, "Top");
    await until(tab, "Top's message", (s) => s.message.caption);
    await tab.keyboard.press("Enter");
    await until(tab, "the message closed", (s) => !s.message.caption);
    await tab.mouse.move(5, 5);
    // The entry field's cursor blinks for ten seconds after the last key, then rests.
    await new Promise((resolve) => setTimeout(resolve, 11000));
    const counts = () => tab.evaluate(() => [window.turmlaborCalls.length, window.turmlaborTimers]);
    const [calledBefore, timersBefore] = await counts();
    await new Promise((resolve) => setTimeout(resolve, 5000));
    const [calledAfter, timersAfter] = await counts();
    assert.equal(calledAfter - calledBefore, 0, "calls on the view in 5 idle seconds");
    // Only the options window's width check, every 2 s for as long as the program runs.
    assert.ok(timersAfter - timersBefore <= 3, `${timersAfter - timersBefore} timers in 5 idle seconds`);
  });
});
