// A small W3C WebDriver client: enough to drive WebKitGTK's MiniBrowser (Safari's engine)
// through WebKitWebDriver, from Debian's webkit2gtk-driver. Starts the driver on a free
// port, opens one session, and ends both.
import { spawn } from "node:child_process";
import net from "node:net";

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

export async function startWebKit(miniBrowser) {
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(base + path, {
      method, headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body) });
    const answer = await response.json();
    if (!response.ok)
      throw new Error(`WebDriver ${method} ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  };
  // The driver answers once it listens.
  const deadline = Date.now() + 20000;
  for (;;) {
    try {
      await call("GET", "/status");
      break;
    } catch (error) {
      if (Date.now() > deadline)
        throw error;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  const session = await call("POST", "/session", { capabilities: { alwaysMatch: {
    browserName: "MiniBrowser",
    "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation"] } } } });
  const s = `/session/${session.sessionId}`;
  return {
    go: (url) => call("POST", `${s}/url`, { url }),
    run: (script, ...args) => call("POST", `${s}/execute/sync`, { script, args }),
    actions: (actions) => call("POST", `${s}/actions`, { actions }),
    screenshot: async () => Buffer.from(await call("GET", `${s}/screenshot`), "base64"),
    end: async () => {
      await call("DELETE", s).catch(() => {});
      driver.kill();
    },
  };
}

// A left click at a point of the page's viewport.
export function clickAt(x, y) {
  return [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: [
    { type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
    { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }];
}

// Keys pressed one after another; "\uE00A" is Alt, held down with the key after it.
export function keys(...values) {
  const actions = [];
  for (const value of values) {
    actions.push({ type: "keyDown", value }, { type: "keyUp", value });
  }
  return [{ type: "key", id: "keyboard", actions }];
}

export function altWith(letter) {
  return [{ type: "key", id: "keyboard", actions: [
    { type: "keyDown", value: "\uE00A" }, { type: "keyDown", value: letter },
    { type: "keyUp", value: letter }, { type: "keyUp", value: "\uE00A" }] }];
}
