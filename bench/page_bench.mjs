// The page in headless Chromium (Debian's, through playwright-core) beside a bare canvas page
// redrawn at every display frame: the time from the navigation to the first canvas pixel other
// than black, and on each screen the CPU share of one core taken by the page's renderer and by
// Chromium in all, the timers the page sets a second, the messages it posts to its audio worklet
// a second and the renderer's busiest threads. Goals: the first picture within 0.2 s; while
// waiting, at most a third of the bare page's renderer; the title loop with music below the bare
// page.
// Usage: node bench/page_bench.mjs PAGE_DIR BARE_PAGE   (NODE_PATH holding playwright-core)
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";
import { createServer } from "node:http";
import { basename, extname, join } from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");
const [pageDir, barePage] = process.argv.slice(2);
const ticks = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page's files and the bare page, from 127.0.0.1 only.
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const server = createServer((request, response) => {
  const name = basename(new URL(request.url, "http://localhost").pathname) || "index.html";
  const file = name === basename(barePage) ? barePage : join(pageDir, name);
  try {
    const body = readFileSync(file);
    response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

// Counts what the page does and notes when its canvas first shows a pixel other than black
// (read from a copy, so the page's own drawing context is left alone).
function watchPage() {
  window.benchCounts = { timers: 0, posts: 0, firstPictureMs: -1 };
  const setTimer = window.setTimeout;
  window.setTimeout = (...args) => {
    window.benchCounts.timers += 1;
    return setTimer(...args);
  };
  const post = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function (...args) {
    window.benchCounts.posts += 1;
    return post.apply(this, args);
  };
  const copy = document.createElement("canvas");
  copy.width = 640;
  copy.height = 480;
  const look = () => {
    const canvas = document.getElementById("screen");
    if (canvas) {
      const c = copy.getContext("2d", { willReadFrequently: true });
      // The whole canvas, at whatever factor the page enlarges by, each screen pixel one sample.
      c.imageSmoothingEnabled = false;
      c.drawImage(canvas, 0, 0, 640, 480);
      const data = c.getImageData(0, 0, 640, 480).data;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] | data[i + 1] | data[i + 2]) {
          window.benchCounts.firstPictureMs = performance.now();
          return;
        }
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

function processes(browserPid) {
  const all = [];
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const cmd = readFileSync(`/proc/${entry}/cmdline`, "utf8");
      all.push({ pid: Number(entry), ppid: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]), cmd });
    } catch {
      // gone meanwhile
    }
  }
  if (browserPid === 0) return all;
  const family = new Set([browserPid]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const p of all) {
      if (!family.has(p.pid) && family.has(p.ppid)) {
        family.add(p.pid);
        grew = true;
      }
    }
  }
  return all.filter((p) => family.has(p.pid));
}

// The CPU ticks of every thread of the renderers, by thread name (the main thread is named after
// the program).
function threadsOf(renderers) {
  const threads = {};
  for (const p of renderers) {
    let tasks = [];
    try {
      tasks = readdirSync(`/proc/${p.pid}/task`);
    } catch {
      continue; // gone meanwhile
    }
    for (const task of tasks) {
      try {
        const stat = readFileSync(`/proc/${p.pid}/task/${task}/stat`, "utf8");
        const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
        const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
        const key = Number(task) === p.pid ? "main" : name;
        threads[key] = (threads[key] || 0) + Number(fields[11]) + Number(fields[12]);
      } catch {
        // gone meanwhile
      }
    }
  }
  return threads;
}

function cpuOf(browserPid) {
  const family = processes(browserPid);
  const sum = (list) => list.reduce((n, p) => n + p.cpu, 0);
  const renderers = family.filter((p) => p.cmd.includes("--type=renderer"));
  return { renderer: sum(renderers), all: sum(family), threads: threadsOf(renderers) };
}

// The browser's own process: the one started with this run's mark that is no child type.
function browserPid(mark) {
  const found = processes(0).find((p) => p.cmd.includes(mark) && !p.cmd.includes("--type="));
  if (!found) throw new Error("the browser's process is not found");
  return found.pid;
}

async function measure(browser, page, seconds) {
  const pid = browserPid(browser.mark);
  const c0 = cpuOf(pid);
  const n0 = await page.evaluate(() => ({ ...window.benchCounts }));
  await sleep(seconds * 1000);
  const c1 = cpuOf(pid);
  const n1 = await page.evaluate(() => ({ ...window.benchCounts }));
  const share = (a, b) => ((100 * (b - a)) / ticks / seconds).toFixed(2).padStart(6);
  const rate = (a, b) => ((b - a) / seconds).toFixed(1).padStart(5);
  // Where the renderer's share goes: its busiest threads.
  const busiest = Object.entries(c1.threads)
    .map(([name, cpu]) => [name, cpu - (c0.threads[name] || 0)])
    .filter(([, cpu]) => cpu > 0)
    .sort((a, b) => b[1] - a[1])
    .slice(0, 6)
    .map(([name, cpu]) => `${name} ${share(0, cpu).trim()}`);
  return `renderer ${share(c0.renderer, c1.renderer)} %  Chromium ${share(c0.all, c1.all)} %  ` +
    `${rate(n0.timers, n1.timers)} timers/s  ${rate(n0.posts, n1.posts)} worklet messages/s\n` +
    `  ${"".padEnd(28)} renderer threads (%): ${busiest.join(", ")}`;
}

async function trace(page) {
  return page.evaluate(() => {
    try {
      return FS.readFile("/pimu.trace", { encoding: "utf8" });
    } catch {
      return "";
    }
  });
}

async function waitForTrace(page, pattern, timeoutMs) {
  for (const end = Date.now() + timeoutMs; Date.now() < end; await sleep(200)) {
    if (pattern.test(await trace(page))) return;
  }
  throw new Error(`not in the trace: ${pattern}`);
}

let opened = 0;
async function open(url) {
  const mark = `--bench-run=${process.pid}-${++opened}`;
  const browser = await chromium.launch({
    executablePath: execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim(),
    args: ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required",
      mark],
  });
  browser.mark = mark;
  const context = await browser.newContext({ viewport: { width: 1400, height: 1100 } });
  await context.addInitScript(watchPage);
  const page = await context.newPage();
  await page.goto(url);
  for (let i = 0; i < 100 && (await page.evaluate(() => window.benchCounts.firstPictureMs)) < 0; ++i) {
    await sleep(50);
  }
  const first = await page.evaluate(() => window.benchCounts.firstPictureMs);
  return { browser, page, first: first < 0 ? "-" : (first / 1000).toFixed(3) };
}

const median = (values) => {
  const sorted = values.map(Number).filter((v) => !Number.isNaN(v)).sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)].toFixed(3) : "-";
};

const row = (name, text) => console.log(`  ${name.padEnd(28)} ${text}`);
const firsts = { bare: [], pimu: [] };
for (let round = 0; round < 5; ++round) {
  for (const [name, url] of [["bare", `${origin}/${basename(barePage)}`], ["pimu", `${origin}/index.html?--trace=/pimu.trace`]]) {
    const { browser, first } = await open(url);
    firsts[name].push(first);
    await browser.close();
  }
}
row("first picture (median of 5)", `bare page ${median(firsts.bare)} s   pimu ${median(firsts.pimu)} s`);

{
  const { browser, page } = await open(`${origin}/${basename(barePage)}`);
  await sleep(2000);
  row("bare canvas page", await measure(browser, page, 10));
  await browser.close();
}
{
  const { browser, page } = await open(`${origin}/index.html?--trace=/pimu.trace`);
  await waitForTrace(page, / page title/, 20000);
  await page.keyboard.press("Shift"); // the sound starts with the first key; Shift alone is no key to the game
  await sleep(3000);
  row("title loop with music", await measure(browser, page, 12));
  await page.mouse.click(700, 500);
  await waitForTrace(page, / speak 19 /, 30000);
  await sleep(9000);
  row("waiting for an answer", await measure(browser, page, 12));
  await browser.close();
}
server.close();
