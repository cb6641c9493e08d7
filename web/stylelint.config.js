// Stylelint's rules for the pages' style sheets: its standard set, fitted to
// how the sheets are written.
export default {
  extends: ["stylelint-config-standard"],
  rules: {
    // A comment sits on the line above the declaration or rule it explains.
    "comment-empty-line-before": null,
    // (max-width: 40em), the form every browser the pages run in reads.
    "media-feature-range-notation": "prefix",
    // The sheets are grouped by what they style, not by specificity; where two
    // selectors match one element, the more specific one is meant to win.
    "no-descending-specificity": null,
  },
};
