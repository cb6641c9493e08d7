// Picks `language` in the explorer's selector (`select`, a locator) and
// waits for the page to show it: a table other than the default one is
// fetched first.
export async function chooseLanguage(page, language, select = page.locator("#language")) {
  await select.selectOption(language);
  await page.waitForFunction((code) => document.documentElement.lang === code, language);
}
