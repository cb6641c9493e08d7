// What SCORM 1.2 allows for the values the explorer reads from a course
// platform, and the one it writes in a format of its own (the session's time).
// A value read that is not one of these is a platform's fault or another
// package's record: it is taken as no value at all.

// The lesson statuses SCORM 1.2 has (cmi.core.lesson_status).
const STATUSES = new Set(["passed", "completed", "failed", "incomplete", "browsed", "not attempted"]);

// The status, or null for a word SCORM 1.2 does not have. An empty status
// (with no error) is a lesson the platform has not yet seen attempted.
export const statusOf = (raw) => (raw === "" ? "not attempted" : STATUSES.has(raw) ? raw : null);

// A score from 0 to 100 written as a plain decimal (a mastery score, a raw
// score), as a number; null for anything else: empty, signed, spaced,
// hexadecimal, an exponent, out of range.
export function percentOf(raw) {
  if (!/^[0-9]{1,3}(?:\.[0-9]+)?$/.test(raw)) return null;
  const value = Number(raw);
  return value <= 100 ? value : null;
}

// A count of interactions: a whole number, written plainly; null for
// anything else.
export const countOf = (raw) => (/^(?:0|[1-9][0-9]{0,8})$/.test(raw) ? Number(raw) : null);

// A time span in milliseconds as SCORM 1.2's CMITimespan writes it:
// HHHH:MM:SS.SS, hours of two to four digits (at most 9999).
export function timespan(ms) {
  const hundredths = Math.min(Math.max(0, Math.floor(ms / 10)), 9999 * 360000 + 359999);
  const two = (value) => String(value).padStart(2, "0");
  const hours = Math.floor(hundredths / 360000);
  const minutes = Math.floor(hundredths / 6000) % 60;
  const seconds = Math.floor(hundredths / 100) % 60;
  return `${two(hours)}:${two(minutes)}:${two(seconds)}.${two(hundredths % 100)}`;
}
