// How the explorer's words say where the copies turn, in every language:
// both are turned by the same R(θ) about the model's origin; green while its
// origin is still at the centre, so it turns in place; red after its move,
// so the turn carries it round the centre. The grey crosses mark each copy's
// pivot as drawn: green's own origin where its move has taken it, and the
// centre. Every sentence about the turn uses the one phrase per language.
//   node --test turn-words.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { tables } from "../../web/explorer/strings/tables.js";

// Per language: the phrase for green's turn, red's path, the one turn both
// copies share and the crosses, and the keys that must hold each (in any
// case, so that a phrase may open a sentence or a label).
const PHRASES = {
  en: { inPlace: "in place", round: "round the centre", sameTurn: "same R(θ)", pivot: "pivot", ownOrigin: "own origin" },
  es: { inPlace: "sobre sí mism", round: "alrededor del centro", sameTurn: "mismo giro R(θ)", pivot: "centros de giro", ownOrigin: "propio origen" },
  fr: { inPlace: "sur place", round: "autour du centre", sameTurn: "même rotation R(θ)", pivot: "centres de rotation", ownOrigin: "origine propre" },
  de: { inPlace: "auf der Stelle", round: "um die Mitte", sameTurn: "derselben Drehung R(θ)", pivot: "Drehpunkt", ownOrigin: "eigene" },
};

const SAYS = {
  inPlace: ["legendGreen", "where", "why", "whyAtZero", "whyNoMove", "halfWayNext", "stageGreenTurns", "lesson_mark_right", "lesson_mark_answer", "lesson_why_question", "lesson_why_feedback_b", "lesson_why_answer", "lesson_above_right", "lesson_end_question"],
  round: ["legendRed", "why", "whyAtZero", "halfWayNext", "stageRedSwings", "lesson_mark_right", "lesson_mark_answer", "lesson_why_question", "lesson_why_choice_b", "lesson_why_feedback_b", "lesson_why_answer", "lesson_end_question"],
  sameTurn: ["sameTurn", "lesson_why_feedback_b", "lesson_why_hint"],
  pivot: ["pivot", "legendGuides"],
  ownOrigin: ["legendGuides"],
};

// Wordings that say the turn another way, or that read as something else
// than meant: the copies turning about one same point, green "still
// turning" at the centre, "above" for "on", a coordinate system for a mark,
// "prevails" for "carries".
const NOT_SAID = {
  en: ["same point", "points they turn about"],
  es: ["mismo punto", "gira aún en el centro", "Justo encima", "en su sitio"],
  fr: ["même point", "tourne encore au centre", "repère", "l’emporte", "emporté"],
  de: ["denselben Punkt", "demselben Punkt", "dreht sich noch in der Mitte"],
};

test("every sentence about the turn says green turns in place and red is carried round the centre, with the same words, in every language", async (t) => {
  assert.deepEqual(Object.keys(PHRASES), Object.keys(tables));
  for (const [language, phrases] of Object.entries(PHRASES))
    await t.test(language, () => {
      const table = tables[language];
      for (const [phrase, keys] of Object.entries(SAYS))
        for (const key of keys) {
          assert.equal(typeof table[key], "string", `${language} has no ${key}`);
          assert.ok(table[key].toLowerCase().includes(phrases[phrase].toLowerCase()), `${language} ${key} does not say “${phrases[phrase]}”: ${table[key]}`);
        }
    });
});

test("no sentence says the turn another way or reads as something else, in any language", async (t) => {
  for (const [language, wordings] of Object.entries(NOT_SAID))
    await t.test(language, () => {
      for (const [key, text] of Object.entries(tables[language]))
        for (const wording of wordings) assert.ok(!text.includes(wording), `${language} ${key} says “${wording}”: ${text}`);
    });
});
