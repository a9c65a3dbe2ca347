// The player's progress as the page keeps it (the settings file in the site's local storage,
// and in IndexedDB with a write counter beside it in both), a saved game put there before a
// visit, as an earlier visit would have left it, and the level the game shows for it.

export const PROGRESS_KEY = "skyhost:/data/settings.json";
export const WRITES_KEY = "skyhost-writes:/data/settings.json";
const PROGRESS_FILE = "/data/settings.json";

// Stores `settings` for the site at `siteUrl` from one of its other files, so no game runs
// meanwhile: in local storage (with the write counter `writes`, if given, else none, as builds
// before the counter left it) and, with `lasting`, in IndexedDB as {settings, writes} there.
export async function seedProgress(phone, siteUrl, settings, { writes, lasting } = {}) {
  await phone.page.goto(`${siteUrl}icon-192.png`);
  await phone.page.evaluate(([key, writesKey, text, count]) => {
    localStorage.setItem(key, text);
    if (count !== null) localStorage.setItem(writesKey, String(count));
  }, [PROGRESS_KEY, WRITES_KEY, JSON.stringify(settings), writes ?? null]);
  if (!lasting) return;
  await phone.page.evaluate(([path, record]) => new Promise((resolve, reject) => {
    const request = indexedDB.open("skyhost-progress", 1);
    request.onupgradeneeded = () => {
      request.result.createObjectStore("files");
      request.result.createObjectStore("corrupt", { autoIncrement: true });
    };
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const writing = request.result.transaction("files", "readwrite");
      writing.objectStore("files").put(record, path);
      writing.oncomplete = () => { request.result.close(); resolve(); };
      writing.onabort = () => reject(writing.error);
    };
  }), [PROGRESS_FILE, { text: JSON.stringify(lasting.settings), writes: lasting.writes }]);
}

// What the page's IndexedDB holds once the game has run: the progress record ({text, writes})
// and every damaged copy set aside ({path, text, keptAt}), oldest first.
export function lastingProgress(phone) {
  return phone.page.evaluate((path) => new Promise((resolve, reject) => {
    const request = indexedDB.open("skyhost-progress", 1);
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const reading = request.result.transaction(["files", "corrupt"], "readonly");
      const progress = reading.objectStore("files").get(path);
      const setAside = reading.objectStore("corrupt").getAll();
      reading.oncomplete = () => {
        request.result.close();
        resolve({ progress: progress.result, setAside: setAside.result });
      };
      reading.onabort = () => reject(reading.error);
    };
  }), PROGRESS_FILE);
}

// Resolves once the level bar reads `text` ("LEVEL 5").
export function levelBarShows(phone, text) {
  return phone.waitForEvent((e) => e.event === "text_set" && e.path === "/HUD/LevelBar/Text" && e.text === text,
    `${text} on the level bar`);
}
