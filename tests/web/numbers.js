// A number as the explorer writes it in `language`, read back: its decimal
// mark and its minus sign (U+2212) as JavaScript reads them.
import { tables } from "../../web/explorer/strings/tables.js";

export const readNumber = (written, language) => Number(written.replace(tables[language].decimalMark, ".").replace("\u2212", "-"));
