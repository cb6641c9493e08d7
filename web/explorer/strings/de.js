// Die Wörter des Explorers auf Deutsch, nach Schlüssel (dieselben wie in
// en.js). {Name} markiert einen Wert, den die Seite einsetzt; Zahlen kommen
// schon so geschrieben an, wie man sie im Deutschen schreibt (Dezimalkomma).
export default {
  language: "Deutsch",
  chooseLanguage: "Sprache",
  // How the language writes the point between a number's whole part and its decimals.
  decimalMark: ",",

  // Das Dokument
  title: "Quorvane Explorer: die Reihenfolge von Drehung und Verschiebung",
  heading: "Quorvane: die Reihenfolge von Drehung und Verschiebung",
  loading: "Wird geladen …",
  cannotLoad: "Der Explorer konnte nicht geladen werden: {why}.",
  cannotFetch: "{file} konnte nicht abgerufen werden ({why})",
  cannotCompile: "{file} konnte nicht kompiliert werden ({why})",

  // Das Bild
  explorer: "Explorer",
  pictureLabel: "Drei Dreiecke: das Modell, eine erst gedrehte und dann verschobene Kopie und eine erst verschobene und dann gedrehte Kopie",
  labelModel: "Modell",
  labelGreen: "gedreht, dann verschoben",
  labelRed: "verschoben, dann gedreht",
  legendModel: "Cyan: das Modell, fest in der Mitte",
  legendGreen: "Grün: erst gedreht, dann verschoben – dreht sich auf der Stelle",
  legendRed: "Rot: erst verschoben, dann gedreht – kreist um die Mitte",
  legendDim: "blasses Grün und Rot: die Zwischenschritte und die Bahnen, sofern eingeblendet",

  // Wo die Kopien sind (die Ansage und die Beschreibung des Bildes)
  where: "θ = {angle}°: Die grüne Kopie dreht sich auf der Stelle {green}; die rote liegt {red}",
  atCentre: "in der Mitte",
  right: "{x} px rechts von der Mitte",
  left: "{x} px links von der Mitte",
  below: "{y} px unter der Mitte",
  above: "{y} px über der Mitte",
  rightBelow: "{x} px rechts von der Mitte und {y} px darunter",
  rightAbove: "{x} px rechts von der Mitte und {y} px darüber",
  leftBelow: "{x} px links von der Mitte und {y} px darunter",
  leftAbove: "{x} px links von der Mitte und {y} px darüber",
  outsidePicture: "{where}, außerhalb des Bildes",
  reducedMotion: "Angehalten bei 0°, weil im System „Bewegung reduzieren“ eingestellt ist. „Abspielen“ startet die Drehung.",

  // Die Zeit
  time: "Zeit",
  play: "Abspielen",
  pause: "Pause",
  stepBack: "Einen Grad zurück",
  stepForward: "Einen Grad vor",
  angle: "Winkel",
  angleField: "θ in Grad",
  angleShown: "θ = {angle}°",
  angleWhole: "Der Winkel wird in ganzen Grad angegeben: {typed} wurde nicht übernommen.",
  angleNotInAddress: "Der Winkel in der Adresse, {typed}, wurde nicht übernommen: Der Winkel wird in ganzen Grad angegeben.",
  speed: "Geschwindigkeit",
  speedValue: "{speed}×",
  fullScreen: "Vollbild",
  leaveFullScreen: "Vollbild beenden",
  matricesBeside: "Formeln und Matrizen",
  noFullScreen: "Vollbild ist hier nicht möglich: Die Seite, in die der Explorer eingebettet ist, erlaubt kein Vollbild. Dafür den Explorer auf einer eigenen Seite öffnen.",
  clockwise: "Auf dem Bildschirm verläuft die Drehung im Uhrzeigersinn: Die y-Achse des Bildschirms zeigt nach unten, also dreht ein positiver Winkel θ die x-Achse zur y-Achse hin.",
  keys: "Mit der Tastatur, wenn das Bild oder eines seiner Bedienelemente ausgewählt ist, und im Vollbild: Die Leertaste startet und stoppt die Drehung, ← und → gehen einen Grad zurück bzw. vor, Pos1 springt auf 0°. Sonst scrollen die Tasten die Seite.",

  // Die Mathematik
  mathematics: "Die Mathematik",
  sameTurn: "Beide Kopien werden mit derselben Drehung R(θ) um denselben Punkt gedreht, den Ursprung des Modells in der Bildmitte, und beide um ({x}; {y}) px verschoben; verschieden ist nur der Zeitpunkt der Verschiebung.",
  greenOrder: "Grün: T·R, erst drehen, dann verschieben",
  redOrder: "Rot: R·T, erst verschieben, dann drehen",
  greenFormula: "p′ = R(θ)·p + ({x}; {y})",
  redFormula: "p′ = R(θ)·(p + ({x}; {y}))",
  greenMatrix: "Die Matrix T·R bei θ = {angle}°",
  redMatrix: "Die Matrix R·T bei θ = {angle}°",
  rotation: "R(θ) hat die Zeilen (cos θ; −sin θ) und (sin θ; cos θ). T verschiebt um ({x}; {y}). Ein Punkt p = (x; y) wird als Spalte (x; y; 1) geschrieben.",

  // Optionen
  show: "Anzeigen",
  halfWay: "Zwischenschritte",
  halfWayNext: "Blasse Umrisse auf halbem Weg: Die grüne Kopie ist in der Mitte schon um θ gedreht, als Nächstes kommt die Verschiebung um ({x}; {y}); die rote ist schon um ({x}; {y}) verschoben, als Nächstes kommt die Drehung um θ um die Bildmitte.",
  path: "Bahn einer Ecke",
  pathNote: "Blasse Kurven: die Bahn, die die Spitze jeder Kopie von 0° bis θ beschrieben hat.",
  labels: "Beschriftungen im Bild",
  // The guides: the Show boxes of the points turned about and the angle's
  // arc, and their legend line (the marked tip comes with the path).
  pivot: "Drehpunkte",
  arc: "Winkel θ",
  legendGuides: "grau: die Punkte, um die sich die Kopien drehen, der Winkel θ und die Spitze, deren Bahn gezeichnet wird, sofern eingeblendet",

  // Die Verschiebung
  move: "Die Verschiebung",
  moveX: "x (px, nach rechts)",
  moveY: "y (px, nach unten)",
  moveBack: "Zurück auf ({x}; {y})",
  // Der Griff der Verschiebung über dem Bild, wie ein Bildschirmleser ihn nennt
  moveHandle: "Griff der Verschiebung: ziehen, um die Verschiebung einzustellen, wie mit den Feldern unter „Die Verschiebung“",

  // Drucken, speichern, teilen
  savePicture: "Bild speichern",
  saveScale: "Größe",
  saveScaleValue: "{scale}× ({width} × {height} px)",
  pictureFile: "quorvane-{angle}.png",
  pictureFileScaled: "quorvane-{angle}-{scale}x.png",
  savedInFrame: "Falls kein Bild gespeichert wurde, erlaubt die Seite, in die der Explorer eingebettet ist, vielleicht keine Downloads. Zum Speichern den Explorer auf einer eigenen Seite öffnen.",
  copyLink: "Link kopieren",
  linkCopied: "Link kopiert.",
  linkNotCopied: "Der Link ließ sich hier nicht kopieren. Bitte von Hand kopieren: {link}",
  printHandout: "Arbeitsblatt drucken",
  handout: "Gedruckt aus Quorvane Explorer bei θ = {angle}° mit der Verschiebung um ({x}; {y}).",

  // Die Seite des Programms selbst
  program: "Auch auf dieser Website: {link}, gezeichnet vom selben Code mit eigener Frame-Schleife.",
  programLink: "das Programm selbst, wie auf dem Computer",

  // Warum sich die Kopien unterscheiden, neben dem Bild, und „Schritte
  // abspielen“: die beiden Schritte jeder Kopie nacheinander, jeder benannt
  why: "Warum: Grün dreht sich noch in der Mitte, also dreht es sich nur; Rot wird zuerst um ({x}; {y}) verschoben, also trägt seine Drehung um die Mitte diese Verschiebung mit herum.",
  whyAtZero: "Bei 0° ist nichts gedreht: Beide Kopien liegen auf dem um ({x}; {y}) verschobenen Modell. Dann dreht sich Grün auf der Stelle; Rot, zuerst verschoben, kreist um die Mitte.",
  whyNoMove: "Ohne Verschiebung drehen sich beide Kopien nur in der Mitte und liegen aufeinander: Die Reihenfolge zählt nur, wenn verschoben wird.",
  steps: "Die Schritte",
  playSteps: "Schritte abspielen",
  pauseSteps: "Schritte anhalten",
  resumeSteps: "Schritte fortsetzen",
  stageBack: "Vorige Stufe",
  stageForward: "Nächste Stufe",
  endSteps: "Schritte beenden",
  stageGreenTurns: "1 von 4: Grün dreht sich in der Mitte, wo das Modell ist, um {angle}°: es dreht sich nur.",
  stageGreenSlides: "2 von 4: Grün, schon gedreht, wird um ({x}; {y}) verschoben.",
  stageRedSlides: "3 von 4: Rot wird zuerst um ({x}; {y}) verschoben, noch ungedreht.",
  stageRedSwings: "4 von 4: Rot dreht sich um {angle}° um die Mitte, und die Drehung nimmt seine Verschiebung mit herum.",
};
