// The reader's choice of language: a selector that offers every table, each
// by its own name, and keeps the choice in the address (lang=), beside the
// explorer's state, so that a copied link, a reload or an embed opens in it.
"use strict";

const QuorvaneLanguages = {
  // Fills `select` with the tables' languages, showing `current`, and calls
  // `choose` with the code of the language the reader picks.
  offer(select, tables, current, choose) {
    select.replaceChildren(
      ...Object.entries(tables).map(([code, table]) => {
        const option = new Option(table.language, code);
        // Each name is read out in its own language.
        option.lang = code;
        return option;
      }),
    );
    select.value = current;
    select.addEventListener("change", () => {
      const params = new URLSearchParams(location.search);
      params.set("lang", select.value);
      try {
        history.replaceState(history.state, "", `${location.pathname}?${params}${location.hash}`);
      } catch {
        // A page that may not change its address keeps the choice until it is left.
      }
      choose(select.value);
    });
  },
};
