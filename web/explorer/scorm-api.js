// A course platform's SCORM 1.2 API: found where SCORM 1.2 says a SCO looks
// for it, and called so that whatever it does (throws, refuses, answers
// with errors) comes back as a value, never as an exception into the page.

// The functions SCORM 1.2 gives its API: anything short of one of them (an
// element with the id "API", which the window names, or a half-made
// object) is not the platform's.
const FUNCTIONS = ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit", "LMSGetLastError", "LMSGetErrorString", "LMSGetDiagnostic"];

const isApi = (candidate) => Object(candidate) === candidate && FUNCTIONS.every((name) => typeof candidate[name] === "function");

// The platform's API object in `start` or one of its parents. A parent
// from another origin cannot be read; its own parents may still be.
function apiAbove(start) {
  for (let win = start; win; win = win.parent) {
    try {
      const found = win.API;
      if (isApi(found)) return found;
    } catch {
      // another origin: not the platform's frame
    }
    if (win.parent === win) return null;
  }
  return null;
}

// The standard search: the chain of `win`, then that of the window that opened it.
export const findApi = (win) => apiAbove(win) ?? (win.opener ? apiAbove(win.opener) : null);

// The API's calls as values: `read` gives a value or null where it could
// not be read (the call threw, or gave an empty value with an error: the
// platform failing, not a value never set); `write` gives null where the
// value was taken, else why not: the error the platform gave, or "threw".
export function guarded(api) {
  const ask = (name, ...args) => {
    try {
      return String(api[name](...args) ?? "");
    } catch {
      return null;
    }
  };
  return {
    open: () => ask("LMSInitialize", "") === "true",
    read(name) {
      const value = ask("LMSGetValue", name);
      // A value, or null where the call threw.
      if (value !== "") return value;
      const code = ask("LMSGetLastError");
      return code !== null && Number(code) === 0 ? value : null;
    },
    write(name, value) {
      const answer = ask("LMSSetValue", name, value);
      if (answer === "true") return null;
      return answer === null ? "threw" : ask("LMSGetLastError") ?? "threw";
    },
    commit: () => ask("LMSCommit", "") === "true",
    finish: () => ask("LMSFinish", ""),
  };
}
