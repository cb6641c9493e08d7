// Course platforms as a SCO meets them, for the tests of the explorer's
// report: a small SCORM 1.2 platform made by hand whose functions can be
// made to misbehave, and any platform's API with its calls recorded. Used
// by the Node tests and, served beside it, by the platform page
// (scorm-host.html).

// The API with its calls recorded in `calls` (those it has), in order, with
// what each returned, the error it left and when (`now()`): a call that
// throws is recorded as "threw", and throws on.
export function recorded(api, calls, now) {
  for (const name of ["LMSInitialize", "LMSGetValue", "LMSSetValue", "LMSCommit", "LMSFinish"]) {
    if (typeof api[name] !== "function") continue;
    const real = api[name].bind(api);
    api[name] = (...args) => {
      const at = now();
      let result = "threw";
      try {
        result = real(...args);
        return result;
      } finally {
        let error;
        try {
          error = api.LMSGetLastError();
        } catch {
          error = "threw";
        }
        calls.push({ name, args, result, error, at });
      }
    };
  }
  return api;
}

// A platform holding one lesson whose status is `status`; what it has saved
// (by LMSCommit and LMSFinish, as SCORM 1.2's LMSFinish saves) is `saved`.
// It keeps interactions as a strict platform does: a new one only at the
// index of its count (SCORM 1.2's error 201 for any other), its count read
// from cmi.interactions._count. `faults` makes its functions misbehave: for
// a function's name, what it does instead ("throw"; "refuse": "false", or ""
// from LMSGetValue, with error 101, or `code`; "answer": `answer`, with no
// error; "slow": its own work, after `ms`; "missing": not there), how many times (every time unless given),
// and with `value`, only when that value is written, with `element`, only
// for elements whose names begin so, with `during`, only while the SCO's
// window handles that event (as `during()` tells); with `ms`, each call
// spends that long first (`spend(ms)`), as one over a slow network.
// `more` are other values it holds.
export function makePlatform(status, faults = {}, more = {}, { during = () => undefined, spend = () => {} } = {}) {
  const values = { "cmi.core.lesson_status": status, ...more };
  const saved = { ...values };
  let error = "0";
  const save = () => Object.assign(saved, values);
  const count = () => Number(values["cmi.interactions._count"] ?? 0);
  // An interaction's index where it is not the next one nor one held, else null.
  const outOfRange = (name) => {
    const index = /^cmi\.interactions\.([0-9]+)\./.exec(name)?.[1];
    return index !== undefined && Number(index) > count() ? index : null;
  };
  function setValue(name, value) {
    if (outOfRange(name) !== null) return (error = "201"), "false";
    const index = /^cmi\.interactions\.([0-9]+)\./.exec(name)?.[1];
    if (index !== undefined && Number(index) === count()) values["cmi.interactions._count"] = String(count() + 1);
    values[name] = String(value);
    return "true";
  }
  const normal = {
    LMSInitialize: () => "true",
    LMSFinish: () => (save(), "true"),
    LMSGetValue: (name) => values[name] ?? "",
    LMSSetValue: setValue,
    LMSCommit: () => (save(), "true"),
    LMSGetLastError: () => error,
    LMSGetErrorString: (code) => ({ 0: "No error", 101: "General exception", 201: "Invalid argument error" })[code] ?? "",
    LMSGetDiagnostic: () => "",
  };
  const api = {};
  for (const [name, does] of Object.entries(normal)) {
    const fault = faults[name];
    if (fault?.does === "missing") continue;
    let left = fault?.times ?? Infinity;
    api[name] = (...args) => {
      const applies =
        fault &&
        left > 0 &&
        (fault.value === undefined || args[1] === fault.value) &&
        (fault.element === undefined || String(args[0]).startsWith(fault.element)) &&
        (fault.during === undefined || during() === fault.during);
      if (applies) {
        --left;
        if (fault.ms) spend(fault.ms);
      }
      if (!applies || fault.does === "slow") {
        if (name !== "LMSGetLastError") error = "0";
        return does(...args);
      }
      if (fault.does === "throw") throw new Error(`${name} failed`);
      error = fault.does === "answer" ? "0" : (fault.code ?? "101");
      if (fault.does === "answer") return fault.answer;
      return name === "LMSGetValue" ? "" : "false";
    };
  }
  return { api, saved, values };
}
