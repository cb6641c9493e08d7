// The reader's choice of language: a selector that offers every table, each
// by its own name. The choice goes to the state, which keeps it in the
// address (lang=, address.js), so that a copied link, a reload or an embed
// opens in it.

// The languages the page offers, by code, in its order: the selector's
// choices, each by its own name, as the build writes them from the tables
// (web/write-page.py), so that the script needs no table but its own.
export const offered = (select) => [...select.options].map((option) => option.value);

// Calls `choose` with the code of the language the reader picks in `select`,
// which shows `current` (the language shown) unless the reader picked
// another before this listened, while the page was starting: that one is
// chosen now.
export function offerLanguages(select, current, choose) {
  select.addEventListener("change", () => choose(select.value));
  if (select.value !== current) choose(select.value);
}
