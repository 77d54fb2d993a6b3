// How the tests and the benchmark start a headless browser: the executable found on PATH.
import fs from 'node:fs';
import path from 'node:path';

// The first of the names found on PATH.
function onPath(names) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error(`none of ${names.join(', ')} on PATH`);
}

// puppeteer.launch's options for "chromium" or "firefox" (over WebDriver BiDi).
export function launchOptions(browserName) {
  if (browserName === 'firefox') {
    return {
      browser: 'firefox',
      executablePath: onPath(['firefox-esr', 'firefox']),
      headless: true,
      // The page reads the clipboard as a paste would, without asking each time.
      extraPrefsFirefox: { 'dom.events.testing.asyncClipboard': true }
    };
  }
  // Chromium refuses its sandbox as root; users never run it so.
  const root = process.getuid && process.getuid() === 0;
  return {
    executablePath: onPath(['chromium', 'chromium-browser', 'google-chrome']),
    headless: true,
    args: root ? ['--no-sandbox'] : []
  };
}
