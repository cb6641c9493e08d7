// Las palabras del explorador en español, por clave (las mismas que en en.js).
// {nombre} marca un valor que pone la página; los números llegan ya escritos
// como se escriben en español (coma decimal).
export default {
  language: "Español",
  chooseLanguage: "Idioma",
  // How the language writes the point between a number's whole part and its decimals.
  decimalMark: ",",

  // El documento
  title: "Quorvane Explorer: el orden de la rotación y la traslación",
  heading: "Quorvane: el orden de la rotación y la traslación",
  loading: "Cargando…",
  cannotLoad: "No se ha podido cargar el explorador: {why}.",
  cannotFetch: "no se ha podido descargar {file} ({why})",
  cannotCompile: "no se ha podido compilar {file} ({why})",

  // La imagen
  explorer: "Explorador",
  pictureLabel: "Tres triángulos: el modelo, una copia girada y luego trasladada, y otra trasladada y luego girada",
  labelModel: "modelo",
  labelGreen: "girada y luego trasladada",
  labelRed: "trasladada y luego girada",
  legendModel: "cian: el modelo, fijo en el centro",
  legendGreen: "verde: la copia girada y luego trasladada, que gira sobre sí misma",
  legendRed: "rojo: la copia trasladada y luego girada, que gira alrededor del centro",
  legendDim: "verde y rojo tenues: los pasos intermedios y las trayectorias, si se muestran",

  // Dónde están las copias (el aviso y la descripción de la imagen)
  where: "θ = {angle}°: la copia verde gira sobre sí misma {green}; la roja está {red}",
  atCentre: "en el centro",
  right: "a {x} px a la derecha del centro",
  left: "a {x} px a la izquierda del centro",
  below: "a {y} px por debajo del centro",
  above: "a {y} px por encima del centro",
  rightBelow: "a {x} px a la derecha y {y} px por debajo del centro",
  rightAbove: "a {x} px a la derecha y {y} px por encima del centro",
  leftBelow: "a {x} px a la izquierda y {y} px por debajo del centro",
  leftAbove: "a {x} px a la izquierda y {y} px por encima del centro",
  outsidePicture: "{where}, fuera de la imagen",
  reducedMotion: "En pausa en 0°, porque tu sistema pide reducir el movimiento. Pulsa Reproducir para ponerlo en marcha.",

  // El tiempo
  time: "Tiempo",
  play: "Reproducir",
  pause: "Pausa",
  stepBack: "Retroceder un grado",
  stepForward: "Avanzar un grado",
  angle: "Ángulo",
  angleField: "θ en grados",
  angleShown: "θ = {angle}°",
  angleWhole: "El ángulo se indica en grados enteros: no se ha tomado {typed}.",
  angleNotInAddress: "No se ha tomado el ángulo de la dirección, {typed}: el ángulo se indica en grados enteros.",
  speed: "Velocidad",
  speedValue: "{speed}×",
  fullScreen: "Pantalla completa",
  leaveFullScreen: "Salir de la pantalla completa",
  matricesBeside: "Fórmulas y matrices",
  noFullScreen: "Aquí no se puede usar la pantalla completa: la página en la que está insertado el explorador no lo permite; ábrelo en una página aparte para verlo a pantalla completa.",
  clockwise: "En la pantalla, el giro es en el sentido de las agujas del reloj: el eje y de la pantalla apunta hacia abajo, por lo que un ángulo θ positivo lleva el eje x hacia el eje y.",
  keys: "Con el teclado, cuando la imagen o uno de sus controles está seleccionado, y a pantalla completa: la barra espaciadora pone en marcha y detiene el giro, ← y → retroceden y avanzan un grado, Inicio vuelve a 0°. En el resto de la página, las teclas la desplazan.",

  // Las matemáticas
  mathematics: "Las matemáticas",
  sameTurn: "Las dos copias sufren el mismo giro R(θ) alrededor del mismo punto, el origen del modelo, situado en el centro de la imagen, y la misma traslación de ({x}; {y}) px; solo cambia el momento en que se aplica la traslación.",
  greenOrder: "Verde: T·R, primero se gira y después se traslada",
  redOrder: "Roja: R·T, primero se traslada y después se gira",
  greenFormula: "p′ = R(θ)·p + ({x}; {y})",
  redFormula: "p′ = R(θ)·(p + ({x}; {y}))",
  greenMatrix: "La matriz T·R para θ = {angle}°",
  redMatrix: "La matriz R·T para θ = {angle}°",
  rotation: "R(θ) tiene las filas (cos θ; −sen θ) y (sen θ; cos θ). T es la traslación de vector ({x}; {y}). Un punto p = (x; y) se escribe como la columna (x; y; 1).",

  // Opciones
  show: "Mostrar",
  halfWay: "Pasos intermedios",
  halfWayNext: "Contornos tenues, a mitad de camino: la copia verde ya ha girado θ en el centro y aún le falta trasladarse ({x}; {y}); la roja ya se ha trasladado ({x}; {y}) y aún le falta girar θ alrededor del centro.",
  path: "Trayectoria de un vértice",
  pathNote: "Curvas tenues: la trayectoria descrita por la punta de cada copia desde 0° hasta θ.",
  labels: "Etiquetas en la imagen",
  // The guides: the Show boxes of the points turned about and the angle's
  // arc, and their legend line (the marked tip comes with the path).
  pivot: "Centros de giro",
  arc: "Ángulo θ",
  legendGuides: "gris: los centros de giro, el ángulo θ y la punta cuya trayectoria se dibuja, si se muestran",

  // La traslación
  move: "La traslación",
  moveX: "x (px, hacia la derecha)",
  moveY: "y (px, hacia abajo)",
  moveBack: "Volver a ({x}; {y})",
  // El asa de la traslación sobre la imagen, como la nombra un lector de pantalla
  moveHandle: "Asa de la traslación: arrástrala para fijar la traslación, como los campos de «La traslación»",

  // Imprimir, guardar, compartir
  savePicture: "Guardar imagen",
  saveScale: "Tamaño",
  saveScaleValue: "{scale}× ({width} × {height} px)",
  pictureFile: "quorvane-{angle}.png",
  pictureFileScaled: "quorvane-{angle}-{scale}x.png",
  savedInFrame: "Si no se ha guardado la imagen, puede que la página en la que está insertado el explorador no permita descargas: ábrelo en una página aparte para guardarla.",
  copyLink: "Copiar enlace",
  linkCopied: "Enlace copiado.",
  linkNotCopied: "Aquí no se ha podido copiar el enlace; cópialo a mano: {link}",
  printHandout: "Imprimir ficha",
  handout: "Impreso con Quorvane Explorer para θ = {angle}° y la traslación ({x}; {y}).",

  // La página del propio programa
  program: "También en este sitio: {link}, dibujado por el mismo código con su propio bucle de fotogramas.",
  programLink: "el propio programa, como en el ordenador",

  // Por qué difieren las copias, junto a la imagen, y Reproducir los pasos:
  // los dos pasos de cada copia, una etapa tras otra, cada una nombrada
  why: "Por qué: la verde gira aún en el centro, así que solo gira; la roja se traslada ({x}; {y}) primero, así que su giro alrededor del centro arrastra esa traslación.",
  whyAtZero: "A 0° nada ha girado: las dos copias están sobre el modelo trasladado ({x}; {y}). Luego la verde gira en su sitio; la roja, trasladada primero, gira alrededor del centro.",
  whyNoMove: "Sin traslación, las dos copias solo giran en el centro y coinciden: el orden solo importa cuando hay traslación.",
  steps: "Los pasos",
  playSteps: "Reproducir los pasos",
  pauseSteps: "Pausar los pasos",
  resumeSteps: "Seguir con los pasos",
  stageBack: "Etapa anterior",
  stageForward: "Etapa siguiente",
  endSteps: "Terminar los pasos",
  stageGreenTurns: "1 de 4: la verde gira {angle}° en el centro, donde está el modelo: solo gira.",
  stageGreenSlides: "2 de 4: la verde, ya girada, se traslada ({x}; {y}).",
  stageRedSlides: "3 de 4: la roja se traslada ({x}; {y}) primero, aún sin girar.",
  stageRedSwings: "4 de 4: la roja gira {angle}° alrededor del centro, y el giro arrastra consigo su traslación.",
};
