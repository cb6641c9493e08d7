// Every language's table, by its code: the page offers them in this order.
import en from "./en.js";
import es from "./es.js";
import fr from "./fr.js";
import de from "./de.js";

export const tables = { en, es, fr, de };
