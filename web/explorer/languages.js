// The reader's choice of language: a selector that offers every table, each
// by its own name. The choice goes to the state, which keeps it in the
// address (lang=, address.js), so that a copied link, a reload or an embed
// opens in it.

// Fills `select` with the tables' languages, showing `current`, and calls
// `choose` with the code of the language the reader picks.
export function offerLanguages(select, tables, current, choose) {
  select.replaceChildren(
    ...Object.entries(tables).map(([code, table]) => {
      const option = new Option(table.language, code);
      // Each name is read out in its own language.
      option.lang = code;
      return option;
    }),
  );
  select.value = current;
  select.addEventListener("change", () => choose(select.value));
}
