// The layers over the explorer, each in a folder of its own, which the
// explorer builds and runs without. A layer is an object of:
//   key      its own key in the state and in the address;
//   off      its value in the state while it is off;
//   more     other keys of its own in the state, with their first values
//            (an object), which the address does not keep; a change of one
//            names the layer's key too;
//   read(written)  its value from the address's (a string, or null where
//            the address has none);
//   write(value)   the address's value for it, or null for none;
//   holds(state, what)  whether, in `state`, it holds back `what` of the
//            explorer ("move": the move's handle and its drag; "announce":
//            the angle and the copies' places said at once at each change,
//            said instead once the reader pauses, readout.js; "time": the
//            reader's setting of the angle, by its controls, its keys, Play
//            and the stages; "words": the words that say where the two
//            copies are, not said, nor shown, which the layer says itself
//            or holds back; "mathematics": the formulas, matrices and
//            sentences about the two copies; "red": red in the picture and
//            its label; held.js);
//   report   its record, where a course platform hears of it as a lesson
//            when the page opens on it (scorm.js's `record`), else null;
//   offer    where the explorer offers a link that opens the layer: the
//            key of the link's words and `value(facts)`, the layer's value
//            opened (main.js); else absent;
//   load()   its part of the script, fetched with the rest of the page once
//            the first picture is shown, where the page opens on the layer
//            (first.js): a promise of its
//            start(explorer, value), which starts it, when the page opens on
//            it, over the explorer's parts (main.js): its elements
//            (`elements.panel` is where its panel goes), state, time, picture and
//            words; `useDrawer` gives the picture a drawing of its own;
//            null for a key with no part of its own, kept beside another
//            layer's (the lesson's try).
// A change whose patch names a layer's key is the layer's to announce.
import { lesson, lessonTry } from "./lesson/layer.js";
import { teacher } from "./teacher/layer.js";
import { chain } from "./chain/layer.js";

export const LAYERS = [lesson, lessonTry, teacher, chain];
