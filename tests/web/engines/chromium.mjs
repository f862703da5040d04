// Chromium (Debian's chromium) through playwright-core: its pages are
// Playwright's own, and what Playwright leaves out (touch, traces) goes
// through a DevTools protocol session.
export async function launch({ require, profile, scale, viewport, device = {}, settings = {} }) {
  const { chromium } = require("playwright-core");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.TEXTMODE_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    viewport,
    deviceScaleFactor: scale,
    args: ["--disable-gpu", "--no-first-run", "--disable-extensions"],
    ...device,
    ...settings,
  });
  return {
    context,
    // The viewport in device pixels, at the scale Playwright set.
    screenshot: (page) => page.screenshot({ scale: "device" }),
    async tap(page, x, y) {
      const client = await context.newCDPSession(page);
      await client.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 1 });
      await client.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
      await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await client.detach();
    },
    // The device metrics, through the page's own DevTools session (kept
    // for deviceShot()).
    async emulateWindow(page, { width, height, scale, mobile }) {
      page.devtools ??= await context.newCDPSession(page);
      await page.devtools.send("Emulation.setDeviceMetricsOverride", {
        width, height, deviceScaleFactor: scale, mobile,
      });
      await page.devtools.send("Emulation.setTouchEmulationEnabled", { enabled: mobile, maxTouchPoints: 5 });
    },
    async longPress(page, x, y, ms) {
      const client = await context.newCDPSession(page);
      const touch = (type, points) => client.send("Input.dispatchTouchEvent", { type, touchPoints: points });
      await touch("touchStart", [{ x, y }]);
      await page.waitForTimeout(ms);
      await touch("touchEnd", []);
      await client.detach();
    },
    trace: (page, categories, during) => trace(context, page, categories, during),
    pageProcesses: async (page) => [await pageProcess(context, page)],
    accessible: (page, id) => accessible(context, page, id),
    close: () => context.close(),
  };
}

// A trace of `page` while `during` runs (nothing by default), through a
// DevTools protocol session of its own: the events of `categories`, and the
// process id of the page's main frame (undefined when the trace names none).
async function trace(context, page, categories, during = async () => {}) {
  const client = await context.newCDPSession(page);
  const events = [];
  client.on("Tracing.dataCollected", ({ value }) => events.push(...value));
  const done = new Promise((finished) => client.once("Tracing.tracingComplete", finished));
  await client.send("Tracing.start", {
    transferMode: "ReportEvents",
    traceConfig: { includedCategories: categories },
  });
  await during();
  await client.send("Tracing.end");
  await done;
  await client.detach();
  const started = events.find((e) => e.name === "TracingStartedInBrowser");
  return { events, pid: started?.args?.data?.frames?.find((f) => !f.parent)?.processId };
}

// The renderer process of `page`'s main frame, as a trace names it: the
// DevTools protocol gives no other way to a page's process id.
async function pageProcess(context, page) {
  const { pid } = await trace(context, page, ["disabled-by-default-devtools.timeline"]);
  if (pid === undefined) throw new Error("the trace named no process for the page");
  return pid;
}

// The role and name Chromium's accessibility tree gives the element of
// `id`, through a DevTools protocol session of its own.
async function accessible(context, page, id) {
  const client = await context.newCDPSession(page);
  try {
    const { root } = await client.send("DOM.getDocument", { depth: 0 });
    const { nodeId } = await client.send("DOM.querySelector", { nodeId: root.nodeId, selector: `#${id}` });
    if (!nodeId) return undefined;
    const { nodes } = await client.send("Accessibility.getPartialAXTree", { nodeId, fetchRelatives: false });
    return { role: nodes[0]?.role?.value, name: nodes[0]?.name?.value ?? "" };
  } finally {
    await client.detach();
  }
}
