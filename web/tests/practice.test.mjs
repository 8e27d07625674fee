// Practice in the page: a set opened by its link, answered right and
// wrong by click and by key, scored, and printed as a worksheet. The
// questions are held against the same set as the core draws it outside the
// page, so the set is the same in every engine.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { clickablePositions, judge, SetLength } from "../page/practice-answers.js";
import { chromiumOnly, launch, notInWebKit, open, pageUrl } from "./browser.mjs";
import { practiceFile, practiceSet, stepsRecord } from "./companion.mjs";

let browser;

before(async () => {
  browser = await launch();
});

after(() => browser?.close());

const SetNumber = 7;
const set = practiceSet(SetNumber);

// An answer's selector, right or wrong, among those the question offers.
function answerSelector(question, right) {
  const offered = question.choices === null
    ? clickablePositions(question).map((position) => ({ position }))
    : question.choices.map((choice) => ({ choice }));
  const given = offered.find((candidate) => judge(question, candidate) === right);
  return "position" in given ? `#practice [data-position="${given.position}"]` : `#practice [data-choice="${given.choice}"]`;
}

function shown(page) {
  return page.evaluate(() => {
    const question = document.getElementById("practice-question");
    const verdict = document.getElementById("practice-verdict");
    return {
      question: { ...question.dataset },
      sentence: question.textContent,
      verdict: verdict.dataset.verdict ?? null,
      why: verdict.querySelector(".practice-why")?.textContent ?? "",
      marked: [...verdict.querySelectorAll(".practice-marked .practice-right .practice-glyph")].map((glyph) => glyph.textContent).join(""),
      score: document.getElementById("practice-score").textContent,
      said: document.getElementById("practice-said").textContent,
      focused: document.activeElement.id || document.activeElement.dataset.position || document.activeElement.dataset.choice || "",
    };
  });
}

const interfaceOf = (question) => ({
  kind: question.kind,
  text: question.text,
  ...(question.at === null ? {} : { at: String(question.at) }),
  ...(question.side === null ? {} : { side: question.side }),
  ...(question.order === null ? {} : { order: question.order }),
});

async function openSet(fragment = "", options = {}) {
  const { page } = await open(browser, { url: `${pageUrl}#p=${SetNumber}${fragment}`, ...options });
  await page.waitForFunction(() => document.querySelector("#practice-question[data-kind]") !== null);
  return page;
}

test("a link opens the set at its first question, the same set as drawn from the companion's records", async () => {
  const page = await openSet();
  assert.deepEqual((await shown(page)).question, interfaceOf(set[0]));
  assert.equal(await page.$eval("#practice-body", (body) => body.hidden), false);
  assert.match(await page.evaluate(() => location.hash), new RegExp(`^#(e=[^&]*&)?p=${SetNumber}$`));
});

test("answers right and wrong are judged, explained, marked and scored, through all ten questions", async () => {
  const page = await openSet();
  let right = 0;
  for (const [i, question] of set.entries()) {
    assert.deepEqual((await shown(page)).question, interfaceOf(question), `question ${i + 1}`);
    const answerRight = i % 3 !== 1;
    await page.click(answerSelector(question, answerRight));
    right += answerRight ? 1 : 0;
    const seen = await shown(page);
    assert.equal(seen.verdict, answerRight ? "right" : "wrong", `question ${i + 1}`);
    assert.ok(seen.why.startsWith(answerRight ? "正解です。" : "不正解です。"), seen.why);
    assert.equal(seen.said, i === SetLength - 1 ? `${seen.why}${SetLength} 問中 ${right} 問正解でした。` : seen.why);
    assert.equal(seen.score, `${right} / ${SetLength}`);
    assert.ok(seen.marked.length > 0, "the right answer is marked in the expression");
    // One answer per question: a second click changes nothing.
    assert.equal(await page.$eval(answerSelector(question, !answerRight), (button) => button.disabled), true);
    if (i < SetLength - 1) {
      await page.click("#practice-next");
    }
  }
  assert.equal(await page.$eval("#practice-next", (next) => next.disabled), true);
  assert.equal(await page.$eval("#practice-print", (button) => button.hidden), false);
  assert.equal(await page.$eval("#practice-progress", (line) => line.textContent), `${SetLength} 問中 ${right} 問正解でした。`);
});

test("the keyboard alone answers: the characters are one group the arrows move through", async () => {
  const page = await openSet();
  const question = set[0];
  await page.focus('#practice [data-position="1"], #practice [data-choice]');
  const target = answerSelector(question, true);
  const targetIndex = await page.$$eval("#practice-characters button, #practice-choices button",
    (buttons, selector) => buttons.indexOf(document.querySelector(selector)), target);
  for (let i = 0; i < targetIndex; ++i) {
    await page.keyboard.press("ArrowRight");
  }
  await page.keyboard.press("End");
  await page.keyboard.press("Home");
  for (let i = 0; i < targetIndex; ++i) {
    await page.keyboard.press("ArrowRight");
  }
  assert.equal(await page.evaluate((selector) => document.activeElement === document.querySelector(selector), target), true);
  await page.keyboard.press("Enter");
  let seen = await shown(page);
  assert.equal(seen.verdict, "right");
  assert.equal(seen.focused, "practice-next");
  await page.keyboard.press("Enter");
  seen = await shown(page);
  assert.deepEqual(seen.question, interfaceOf(set[1]));
  assert.equal(seen.said, `問 2 / ${SetLength}: ${seen.sentence}`);
  assert.notEqual(seen.focused, "practice-next", "the focus is on the new question's first answer");
  // The answers are one stop of Tab, as a toolbar is: from the answer
  // focused, Tab leaves their group for the practice's own buttons.
  const group = await page.evaluate(() => document.activeElement.parentElement.closest("[role=group]").id);
  await page.keyboard.press("Tab");
  assert.deepEqual(await page.evaluate((id) => [document.activeElement.closest("#practice") !== null,
    document.activeElement.closest(`#${id}`) === null], group), [true, true]);
});

test("a verdict's button opens the stepper on the question's text at the step that decides it", async () => {
  const page = await openSet();
  const question = set[0];
  await page.click(answerSelector(question, false));
  await page.click("#practice-verdict button");
  await page.waitForFunction(() => !document.getElementById("step-controls").hidden);
  assert.equal(await page.$eval("#expression", (box) => box.value), question.text);
  const steps = stepsRecord(question.text).steps.length;
  assert.equal(await page.$eval("#step-count", (count) => count.textContent), `${question.step} / ${steps}`);
  // The address is written after the views are shown.
  await page.waitForFunction((ending) => location.hash.endsWith(ending), {}, `&s=${question.step}&p=${SetNumber}`);
});

test("in English the set is the same, asked and judged in English", async () => {
  const page = await openSet("&l=en");
  const seen = await shown(page);
  assert.deepEqual(seen.question, interfaceOf(set[0]));
  assert.match(seen.sentence, /^[\x20-\x7e]+$/);
  await page.click(answerSelector(set[0], true));
  assert.ok((await shown(page)).why.startsWith("Right. "));
});

test("a new set writes its number into the link", async () => {
  const { page } = await open(browser);
  await page.click("#practice-new");
  await page.waitForFunction(() => /&p=\d+$/.test(location.hash));
  const number = Number((await page.evaluate(() => location.hash)).match(/&p=(\d+)/)[1]);
  const question = await page.$eval("#practice-question", (line) => ({ ...line.dataset }));
  assert.deepEqual(question, interfaceOf(practiceSet(number)[0]));
});

test("Back from a new set closes it, and Forward opens it again", async () => {
  const { page } = await open(browser);
  await page.click("#practice-new");
  await page.waitForFunction(() => /&p=\d+$/.test(location.hash));
  const hash = await page.evaluate(() => location.hash);
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => document.getElementById("practice-body").hidden);
  assert.doesNotMatch(await page.evaluate(() => location.hash), /p=/);
  await page.evaluate(() => history.forward());
  await page.waitForFunction(() => !document.getElementById("practice-body").hidden);
  assert.equal(await page.evaluate(() => location.hash), hash);
});

// 360 × 640 at 200 % zoom: the verdict and the focus after an answer, the
// question and the focus after Next, in view together.
test("in a 180 × 320 window what changed and the focus stay in view", notInWebKit("a window that small"), async () => {
  const page = await openSet("", { width: 180, height: 320 });
  const inWindow = (selector) => page.evaluate((chosen) => {
    const box = (chosen === ":focus" ? document.activeElement : document.querySelector(chosen)).getBoundingClientRect();
    // Within a pixel: Firefox scrolls to fractions of one.
    return box.top >= -1 && box.bottom <= innerHeight + 1;
  }, selector);
  await page.focus(answerSelector(set[0], true));
  await page.keyboard.press("Enter");
  assert.equal(await page.evaluate(() => document.activeElement.id), "practice-next");
  assert.deepEqual([await inWindow(".practice-why"), await inWindow(":focus")], [true, true]);
  await page.keyboard.press("Enter");
  assert.deepEqual([await inWindow("#practice-question"), await inWindow(":focus")], [true, true]);
});

test("at 360 px every answer is a 44 px target", async () => {
  for (const question of [set[0], set.find((candidate) => candidate.choices !== null)]) {
    const page = await openSet("", { width: 360, height: 640 });
    for (let i = 0; i < question.number - 1; ++i) {
      await page.click(answerSelector(set[i], true));
      await page.click("#practice-next");
    }
    const sizes = await page.$$eval("#practice-characters button, #practice-choices button",
      (buttons) => buttons.map((button) => [button.offsetWidth, button.offsetHeight]));
    assert.ok(sizes.length > 0);
    for (const [width, height] of sizes) {
      assert.ok(width >= 44 && height >= 44, `${width} × ${height}`);
    }
  }
});

test("the worksheet prints alone: ten questions with room to write, the answers on a page of their own", chromiumOnly("print media through CDP"), async () => {
  const page = await openSet();
  for (const [i, question] of set.entries()) {
    await page.click(answerSelector(question, true));
    if (i < SetLength - 1) {
      await page.click("#practice-next");
    }
  }
  await page.evaluate(() => {
    window.print = () => {};
  });
  await page.click("#practice-print");
  await page.emulateMediaType("print");
  const printed = await page.evaluate(() => {
    const visible = (element) => element !== null && element.getClientRects().length > 0;
    const answers = document.querySelector(".worksheet-answers");
    return {
      worksheet: visible(document.getElementById("worksheet")),
      others: [...document.querySelectorAll("main > :not(#worksheet)")].filter(visible).map((element) => element.id || element.className),
      questions: document.querySelectorAll(".worksheet-questions > li").length,
      rooms: document.querySelectorAll(".worksheet-questions .worksheet-room").length,
      answers: answers.querySelectorAll("li").length,
      pageBreak: getComputedStyle(answers).breakBefore,
      firstText: [...document.querySelectorAll(".worksheet-questions > li")[0].querySelectorAll(".practice-glyph")].map((glyph) => glyph.textContent).join(""),
    };
  });
  assert.deepEqual(printed, { worksheet: true, others: [], questions: SetLength, rooms: SetLength, answers: SetLength,
    pageBreak: "page", firstText: set[0].text });
});

// The files are caught as the page hands them to the browser, so that no
// engine asks where to put them.
for (const language of ["ja", "en"]) {
  test(`the open set is saved as Moodle XML and as GIFT, the companion's files, in ${language}`, async () => {
    const page = await openSet(`&l=${language}`);
    await page.evaluate(() => {
      window.saved = [];
      URL.createObjectURL = (blob) => {
        window.saved.push({ blob });
        return "about:blank";
      };
      HTMLAnchorElement.prototype.click = function click() {
        window.saved.at(-1).name = this.download;
      };
    });
    await page.click("#practice-moodle");
    await page.click("#practice-gift");
    const saved = await page.evaluate(() => Promise.all(window.saved.map(async ({ blob, name }) => ({ name, text: await blob.text() }))));
    assert.deepEqual(saved, [
      { name: `exprtree-practice-${SetNumber}.xml`, text: practiceFile(SetNumber, "moodle", language) },
      { name: `exprtree-practice-${SetNumber}.gift.txt`, text: practiceFile(SetNumber, "gift", language) },
    ]);
    assert.match(await page.$eval("#tool-status", (line) => line.textContent), new RegExp(`exprtree-practice-${SetNumber}\\.gift\\.txt`));
  });
}
