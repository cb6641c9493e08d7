// The explorer's words in English: every text the page shows, says or puts in
// an attribute, by key. {name} marks a value the page fills in; numbers arrive
// already written the way the page's language writes them (decimalMark).
export default {
  // The language's own name, as a language selector shows it.
  language: "English",
  chooseLanguage: "Language",
  // How the language writes the point between a number's whole part and its decimals.
  decimalMark: ".",

  // The document
  title: "Quorvane Explorer: the order of rotation and translation",
  heading: "Quorvane: the order of rotation and translation",
  loading: "Loading…",
  cannotLoad: "The explorer could not be loaded: {why}.",
  cannotFetch: "{file} could not be fetched ({why})",
  cannotCompile: "{file} could not be compiled ({why})",

  // The picture
  explorer: "Explorer",
  pictureLabel: "Three triangles: the model, a copy rotated then moved, and a copy moved then rotated",
  labelModel: "model",
  labelGreen: "rotated, then moved",
  labelRed: "moved, then rotated",
  legendModel: "cyan: the model, fixed at the centre",
  legendGreen: "green: rotated, then moved: turns in place",
  legendRed: "red: moved, then rotated: carried round the centre",
  legendDim: "dim green and red: the steps in between and the paths, when shown",

  // Where the copies are (the announcement and the picture's description)
  where: "θ = {angle}°: green turns in place {green}; red is {red}",
  atCentre: "at the centre",
  right: "{x} px right of the centre",
  left: "{x} px left of the centre",
  below: "{y} px below the centre",
  above: "{y} px above the centre",
  rightBelow: "{x} px right of and {y} px below the centre",
  rightAbove: "{x} px right of and {y} px above the centre",
  leftBelow: "{x} px left of and {y} px below the centre",
  leftAbove: "{x} px left of and {y} px above the centre",
  outsidePicture: "{where}, outside the picture",
  reducedMotion: "Paused on 0°, because your system asks for reduced motion. Play starts it.",

  // Time
  time: "Time",
  play: "Play",
  pause: "Pause",
  stepBack: "Step back",
  stepForward: "Step forward",
  angle: "Angle",
  angleField: "θ in degrees",
  angleShown: "θ = {angle}°",
  angleWhole: "Angles are set in whole degrees: {typed} was not taken.",
  angleNotInAddress: "The angle in the address, {typed}, was not taken: angles are set in whole degrees.",
  speed: "Speed",
  speedValue: "{speed}×",
  fullScreen: "Full screen",
  leaveFullScreen: "Leave full screen",
  matricesBeside: "Formulas and matrices",
  noFullScreen: "Full screen is not allowed here: the page that shows this one does not let it go full screen. Open the explorer on its own for full screen.",
  clockwise: "The turn is clockwise on the screen: the screen's y axis points down, so a positive θ turns x towards y.",
  keys: "Keys, with the picture or its controls focused and in full screen: Space plays and pauses, ← and → step by one degree, Home goes back to 0°. Elsewhere the keys scroll the page.",

  // The mathematics
  mathematics: "The mathematics",
  sameTurn: "Both copies turn by the same R(θ) about the same point, the model's origin at the centre of the picture, and both move by the same ({x}, {y}) px; only the moment of the move differs.",
  greenOrder: "Green: T·R, first rotate, then move",
  redOrder: "Red: R·T, first move, then rotate",
  greenFormula: "p′ = R(θ)·p + ({x}, {y})",
  redFormula: "p′ = R(θ)·(p + ({x}, {y}))",
  greenMatrix: "The matrix T·R at θ = {angle}°",
  redMatrix: "The matrix R·T at θ = {angle}°",
  rotation: "R(θ) = [cos θ, −sin θ; sin θ, cos θ]; T moves by ({x}, {y}). A point p = (x, y) is the column (x, y, 1).",

  // Options
  show: "Show",
  halfWay: "Steps in between",
  halfWayNext: "Dim outlines, half-way: green has turned by θ at the centre, and its move by ({x}, {y}) comes next; red has moved by ({x}, {y}), and its turn by θ about the centre comes next.",
  path: "Path of a corner",
  pathNote: "Dim curves: the path the tip of each copy has traced from 0° to θ.",
  labels: "Labels on the picture",
  // The guides: the Show boxes of the points turned about and the angle's
  // arc, and their legend line (the marked tip comes with the path).
  pivot: "Pivot points",
  arc: "Angle θ",
  legendGuides: "grey: the points the copies turn about, the angle θ and the tip whose path is drawn, when shown",

  // The move
  move: "The move",
  moveX: "x (px, right)",
  moveY: "y (px, down)",
  moveBack: "Back to ({x}, {y})",
  // The move's handle over the picture, as a screen reader names it
  moveHandle: "Handle of the move: drag it to set the move, as the fields under “The move” do",

  // Print, save, share
  savePicture: "Save picture",
  saveScale: "Size",
  saveScaleValue: "{scale}× ({width} × {height} px)",
  pictureFile: "quorvane-{angle}.png",
  pictureFileScaled: "quorvane-{angle}-{scale}x.png",
  savedInFrame: "If no picture was saved, the page around the explorer may not allow downloads: open the explorer on its own to save it.",
  copyLink: "Copy link",
  linkCopied: "Link copied.",
  linkNotCopied: "The link could not be copied here; copy it by hand: {link}",
  printHandout: "Print handout",
  handout: "Printed from Quorvane Explorer at θ = {angle}°, with the move ({x}, {y}).",

  // The program's own page
  program: "Also here: {link}, drawn by the same code in its own frame loop.",
  programLink: "the program itself, as on the desktop",

  // Why the copies differ, beside the picture, and Play the steps: each
  // copy's two steps, one stage at a time, each named as it plays
  why: "Why: green turns while still at the centre, so it only turns; red is moved by ({x}, {y}) first, so its turn about the centre carries that move round.",
  whyAtZero: "At 0° nothing has turned: both copies lie on the model moved by ({x}, {y}). Then green turns in place; red, moved first, is carried round the centre.",
  whyNoMove: "With no move, both copies only turn at the centre and lie on each other: the order matters only when there is a move.",
  steps: "The steps",
  playSteps: "Play the steps",
  pauseSteps: "Pause the steps",
  resumeSteps: "Go on with the steps",
  stageBack: "Previous stage",
  stageForward: "Next stage",
  endSteps: "End the steps",
  stageGreenTurns: "1 of 4: green turns by {angle}° at the centre, where the model is: it only turns.",
  stageGreenSlides: "2 of 4: green, already turned, slides by ({x}, {y}).",
  stageRedSlides: "3 of 4: red slides by ({x}, {y}) first, not yet turned.",
  stageRedSwings: "4 of 4: red turns by {angle}° about the centre, which carries its move round with it.",
};
