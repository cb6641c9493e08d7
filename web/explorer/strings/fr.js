// Les mots de l’explorateur en français, par clé (les mêmes que dans en.js).
// {nom} marque une valeur que la page insère ; les nombres arrivent déjà
// écrits comme en français (virgule décimale). Avant « : » et « ; », une
// espace insécable (\u00a0), comme le veut la typographie française.
export default {
  language: "Français",
  chooseLanguage: "Langue",
  // How the language writes the point between a number's whole part and its decimals.
  decimalMark: ",",

  // Le document
  title: "Quorvane Explorer\u00a0: l’ordre de la rotation et de la translation",
  heading: "Quorvane\u00a0: l’ordre de la rotation et de la translation",
  loading: "Chargement…",
  cannotLoad: "Impossible de charger l’explorateur\u00a0: {why}.",
  cannotFetch: "{file} n’a pas pu être téléchargé ({why})",
  cannotCompile: "{file} n’a pas pu être compilé ({why})",

  // L’image
  explorer: "Explorateur",
  pictureLabel: "Trois triangles\u00a0: le modèle, une copie tournée puis translatée, et une copie translatée puis tournée",
  labelModel: "modèle",
  labelGreen: "tournée, puis translatée",
  labelRed: "translatée, puis tournée",
  legendModel: "cyan\u00a0: le modèle, fixe au centre",
  legendGreen: "vert\u00a0: la copie tournée puis translatée, qui tourne sur place",
  legendRed: "rouge\u00a0: la copie translatée puis tournée, entraînée autour du centre",
  legendDim: "vert et rouge pâles\u00a0: les étapes intermédiaires et les trajectoires, quand elles sont affichées",

  // Où sont les copies (l’annonce et la description de l’image)
  where: "θ = {angle}°\u00a0: la copie verte tourne sur place {green}\u00a0; la rouge est {red}",
  atCentre: "au centre",
  right: "à {x} px à droite du centre",
  left: "à {x} px à gauche du centre",
  below: "à {y} px au-dessous du centre",
  above: "à {y} px au-dessus du centre",
  rightBelow: "à {x} px à droite et {y} px au-dessous du centre",
  rightAbove: "à {x} px à droite et {y} px au-dessus du centre",
  leftBelow: "à {x} px à gauche et {y} px au-dessous du centre",
  leftAbove: "à {x} px à gauche et {y} px au-dessus du centre",
  outsidePicture: "{where}, hors de l’image",
  reducedMotion: "En pause à 0°, car votre système demande de limiter les animations. Appuyez sur Lecture pour lancer la rotation.",

  // Le temps
  time: "Temps",
  play: "Lecture",
  pause: "Pause",
  stepBack: "Reculer d’un degré",
  stepForward: "Avancer d’un degré",
  angle: "Angle",
  angleField: "θ en degrés",
  angleShown: "θ = {angle}°",
  angleWhole: "L’angle s’indique en degrés entiers\u00a0: {typed} n’a pas été pris en compte.",
  angleNotInAddress: "L’angle de l’adresse, {typed}, n’a pas été pris en compte\u00a0: l’angle s’indique en degrés entiers.",
  speed: "Vitesse",
  speedValue: "{speed}×",
  fullScreen: "Plein écran",
  leaveFullScreen: "Quitter le plein écran",
  matricesBeside: "Formules et matrices",
  noFullScreen: "Le plein écran n’est pas disponible ici\u00a0: la page qui intègre l’explorateur ne l’autorise pas. Pour passer en plein écran, ouvrez l’explorateur dans une page à part.",
  clockwise: "À l’écran, la rotation se fait dans le sens des aiguilles d’une montre\u00a0: l’axe des y de l’écran est orienté vers le bas, donc un angle θ positif fait tourner l’axe des x vers l’axe des y.",
  keys: "Au clavier, quand l’image ou l’une de ses commandes est sélectionnée, et en plein écran\u00a0: Espace lance ou met en pause l’animation, ← et → reculent ou avancent d’un degré, Début (↖) revient à 0°. Ailleurs, les touches font défiler la page.",

  // Les mathématiques
  mathematics: "Les mathématiques",
  sameTurn: "Les deux copies subissent la même rotation R(θ) autour du même point, l’origine du modèle, au centre de l’image, et la même translation de ({x}\u00a0; {y}) px\u00a0; seul le moment de la translation diffère.",
  greenOrder: "Verte\u00a0: T·R, d’abord la rotation, puis la translation",
  redOrder: "Rouge\u00a0: R·T, d’abord la translation, puis la rotation",
  greenFormula: "p′ = R(θ)·p + ({x}\u00a0; {y})",
  redFormula: "p′ = R(θ)·(p + ({x}\u00a0; {y}))",
  greenMatrix: "La matrice T·R pour θ = {angle}°",
  redMatrix: "La matrice R·T pour θ = {angle}°",
  rotation: "R(θ) a pour lignes (cos θ\u00a0; −sin θ) et (sin θ\u00a0; cos θ). T est la translation de vecteur ({x}\u00a0; {y}). Un point p = (x\u00a0; y) s’écrit comme la colonne (x\u00a0; y\u00a0; 1).",

  // Options
  show: "Afficher",
  halfWay: "Étapes intermédiaires",
  halfWayNext: "Contours pâles, à mi-chemin\u00a0: la copie verte a déjà tourné de θ au centre, il lui reste la translation de ({x}\u00a0; {y})\u00a0; la rouge a déjà subi la translation de ({x}\u00a0; {y}), il lui reste la rotation de θ autour du centre.",
  path: "Trajectoire d’un sommet",
  pathNote: "Courbes pâles\u00a0: la trajectoire décrite par la pointe de chaque copie de 0° à θ.",
  labels: "Étiquettes sur l’image",
  // The guides: the Show boxes of the points turned about and the angle's
  // arc, and their legend line (the marked tip comes with the path).
  pivot: "Centres de rotation",
  arc: "L’angle θ",
  legendGuides: "gris\u00a0: les points autour desquels tournent les copies, l’angle θ et la pointe dont la trajectoire est tracée, quand ils sont affichés",

  // La translation
  move: "La translation",
  moveX: "x (px, vers la droite)",
  moveY: "y (px, vers le bas)",
  moveBack: "Revenir à ({x}\u00a0; {y})",
  // La poignée de la translation sur l’image, telle qu’un lecteur d’écran la nomme
  moveHandle: "Poignée de la translation\u00a0: faites-la glisser pour régler la translation, comme les champs de «\u00a0La translation\u00a0»",

  // Imprimer, enregistrer, partager
  savePicture: "Enregistrer l’image",
  saveScale: "Taille",
  saveScaleValue: "{scale}× ({width} × {height} px)",
  pictureFile: "quorvane-{angle}.png",
  pictureFileScaled: "quorvane-{angle}-{scale}x.png",
  savedInFrame: "Si l’image n’a pas été enregistrée, la page qui intègre l’explorateur n’autorise peut-être pas les téléchargements\u00a0: ouvrez l’explorateur dans une page à part pour l’enregistrer.",
  copyLink: "Copier le lien",
  linkCopied: "Lien copié.",
  linkNotCopied: "Impossible de copier le lien ici\u00a0; copiez-le à la main\u00a0: {link}",
  printHandout: "Imprimer une fiche",
  handout: "Imprimé depuis Quorvane Explorer pour θ = {angle}°, avec la translation de ({x}\u00a0; {y}).",

  // La page du programme lui-même
  program: "Sur ce site également\u00a0: {link}, dessiné par le même code avec sa propre boucle d’affichage.",
  programLink: "le programme lui-même, comme sur l’ordinateur",

  // Pourquoi les copies diffèrent, à côté de l’image, et Jouer les étapes :
  // les deux étapes de chaque copie, l’une après l’autre, chacune nommée
  why: "Pourquoi\u00a0: la verte tourne encore au centre, donc elle ne fait que tourner\u00a0; la rouge est d’abord translatée de ({x}\u00a0; {y}), donc sa rotation autour du centre entraîne cette translation.",
  whyAtZero: "À 0°, rien n’a tourné\u00a0: les deux copies sont sur le modèle translaté de ({x}\u00a0; {y}). Ensuite la verte tourne sur place\u00a0; la rouge, translatée d’abord, tourne autour du centre.",
  whyNoMove: "Sans translation, les deux copies ne font que tourner au centre et se superposent\u00a0: l’ordre ne compte que s’il y a une translation.",
  steps: "Les étapes",
  playSteps: "Jouer les étapes",
  pauseSteps: "Mettre les étapes en pause",
  resumeSteps: "Reprendre les étapes",
  stageBack: "Étape précédente",
  stageForward: "Étape suivante",
  endSteps: "Terminer les étapes",
  stageGreenTurns: "1 sur 4\u00a0: la verte tourne de {angle}° au centre, là où est le modèle\u00a0: elle ne fait que tourner.",
  stageGreenSlides: "2 sur 4\u00a0: la verte, déjà tournée, subit la translation de ({x}\u00a0; {y}).",
  stageRedSlides: "3 sur 4\u00a0: la rouge subit d’abord la translation de ({x}\u00a0; {y}), sans avoir tourné.",
  stageRedSwings: "4 sur 4\u00a0: la rouge tourne de {angle}° autour du centre, ce qui entraîne sa translation avec elle.",
};
