// The player's progress as the page keeps it (the settings file in the site's local storage),
// and a saved game put there before a visit, as an earlier visit would have left it.

export const PROGRESS_KEY = "skyhost:/data/settings.json";

// Stores `settings` for the site at `siteUrl` from one of its other files, so no game runs meanwhile.
export async function seedProgress(phone, siteUrl, settings) {
  await phone.page.goto(`${siteUrl}icon-192.png`);
  await phone.page.evaluate(([key, text]) => localStorage.setItem(key, text), [PROGRESS_KEY, JSON.stringify(settings)]);
}
