// Every language's table, by its code: the page offers them in this order.
import en from "./en.js";
import es from "./es.js";
import fr from "./fr.js";
import de from "./de.js";

export const tables = { en, es, fr, de };

// Their codes in that order, the default first: the one list of the
// languages, which the build (write-page.py, from the imports above), the
// tests and the benchmark all read.
export const languages = Object.keys(tables);
