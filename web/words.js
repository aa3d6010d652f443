// The page's own words, beside the program's texts that the module holds
// (the labels, the hints, the notes on what was read, the margin's line):
// every sentence the page's script or the page itself says.

// Names in a sentence: "Cr", "Cr and Ct", "Cr, Ct and S".
const listed = names => (names.length < 2 ? names.join('') : `${names.slice(0, -1).join(', ')} and ${names.at(-1)}`);

// Where the fin-template words send the user when there is no fin to show.
const NO_FIN = 'the fin as last calculated cannot be drawn (see “Your fin, to scale”).';

export const WORDS = {
  // Under the title: the one unit.
  unitsNote: 'All lengths are in any one unit of your choice; the answers are in the same unit.',

  // The result and the fin drawn to scale beside it.
  stale: 'Changed since: press Calculate.',
  calculateToDraw: 'Calculate to draw the fin.',
  noFin: ({s, cr, ct}) => `No fin to draw: ${s} must be above zero, ${cr} and ${ct} not below it.`,
  notFinite: label => `No fin to draw: ${label} is not a finite number.`,
  farApart: ({s}, ratio) => `No fin to draw to scale: its length and its ${s} are more than ${ratio} times apart.`,
  drawn: ({cr, ct, s, theta, xt}, values) => `${cr} ${values.cr}, ${ct} ${values.ct}, ${s} ${values.s}, ` +
      `${xt} ${values.xt}; the mid-chord line at ${theta} ${values.theta}°.`,
  drawnTheta: ({theta, xt}, tenths) => `The fin drawn from ${xt} has ${theta} ${tenths}°. ` +
      `This is a hint only: the calculation takes ${theta} as entered.`,
  finDiagram: ({cr, ct, s, theta, xt}) => `Fin diagram: ${cr} along the body, ${ct} at the tip, ${s} between them, ` +
      `${xt} the sweep of the leading edge, ${theta} the angle of the mid-chord line`,

  // The whole rocket drawn to scale: what it shows, or why it cannot.
  calculateToDrawRocket: 'Calculate to draw the rocket.',
  rocketNoCP: 'No rocket to draw: the CP is not a finite number.',
  rocketNotFinite: label => `No rocket to draw: ${label} is not a finite number.`,
  rocketNoRadius: label => `No rocket to draw: ${label} must be above zero.`,
  rocketFarApart: ratio => `No rocket to draw to scale: its length and its width are more than ${ratio} times apart.`,
  rocketMarkFar: (marks, ratio) => `No rocket to draw to scale: with the ${listed(marks)} marked, its length and ` +
      `its width are more than ${ratio} times apart.`,
  markTitle: (mark, place) => `${mark} ${place} from the nose tip`,
  calibers: margin => `${margin} calibers`,
  rocketNose: (shape, length) => `The nose: ${shape}, ${length} long, as the Nose Cp helper gives it.`,
  rocketNoseFromNoseCp: (length, label, share) => `The nose: an outline ${length} long, from ${label} by the ` +
      `ogive rule (${label} = ${share} × length); give its shape and length in the Nose Cp helper to draw it so.`,
  rocketNoNose: label => `No nose: ${label} is not above zero, and the Nose Cp helper gives no length.`,
  rocketTube: (label, radius, rear) => `The body tube: ${label} ${radius}, to the fins' rear end at ${rear}.`,
  rocketNoTube: rear => `No body tube: the nose reaches past the fins' rear end at ${rear}.`,
  rocketFins: (count, label, zt) =>
      (count === 1 ? `1 fin at ${label} ${zt}, above the tube.` :
                     `${count} fins at ${label} ${zt}: from the side, one above the tube and one below.`),
  rocketNoFins: (label, count) => `No fins: ${label} is ${count}.`,
  rocketFinsNotDrawn: (count, why) => `${count === 1 ? 'The fin is' : 'The fins are'} not drawn. ${why}`,
  rocketNoseOverFins: label => `The nose is longer than ${label}: the fins stand at ${label}, over it.`,
  rocketCP: place => `The CP's mark, a circle with a cross, at ${place} from the nose tip.`,
  rocketCG: (place, margin) => `The CG's mark, a quartered circle, at ${place}` +
      (margin === null ? '.' : `; the margin between them, ${margin} calibers.`),
  rocketNoCG: 'No CG given: no CG mark.',
  rocketCGNotFinite: 'The CG is not a finite number: no CG mark.',
  markAhead: mark => `The ${mark} lies ahead of the rocket.`,
  markBehind: mark => `The ${mark} lies behind the rocket.`,

  // The working, under the result.
  calculateToSeeWorking: 'Calculate to see each step.',
  workingIntro: 'Each step of the computation with its value as the program holds it: a single-precision step ' +
      'in the shortest text that reads back as it, a double step with 17 significant digits. Beside them, the ' +
      'published fin term\'s value where it changes the step.',
  workingUnchanged: 'unchanged',

  // The stability card: its entries on the page, and what it says.
  cardHeading: 'Stability card',
  cardRocket: 'Rocket',
  cardFlyer: 'Flyer',
  cardMotor: 'Motor',
  cardRocketHint: 'the rocket\'s name on the card: blank is the name of the file opened, or a line to write one on',
  cardFlyerHint: 'your name on the card: blank leaves a line to write it on',
  cardMotorHint: 'the motor it flies on, as the card gives it: blank leaves a line to write it on',
  cardDate: 'Date',
  cardUnit: 'Unit of lengths',
  cardNoUnitChosen: 'units (none chosen)',
  cardVersion: 'Skarvel version',
  cardRocketDrawing: 'The rocket, to scale',
  cardMeasurements: 'The measurements, as the program reads them',
  cardFin: 'The fin, to scale',
  cardCG: place => `CG: ${place} from the nose tip.`,
  cardMass: (text, note) => `Lift-off mass: ${text}${note ? ` (${note})` : ''}`,
  cardMethod: 'Method',
  cardRule: 'stable from one caliber',
  cardNoUnit: 'No unit chosen: the card gives the lengths in units. Choose mm, cm or in under ' +
      '“Your fin at full size” to name it.',
  cardTooLong: (height, most) => `The stability card would be ${height} mm long, more than the ${most} mm an A4 ` +
      'or Letter page prints: it is not printed. Shorter names for the rocket, the flyer or the motor make it fit.',

  // Open, and the service worker's updates.
  opened: (name, given, kept) => {
    if (!kept.length) return `Opened ${name}: all 9 numbers read.`;
    if (!given) return `Opened ${name}: it gave no number; every field kept its value.`;
    if (kept.length === 1) return `Opened ${name}: it gave ${given} of the 9 numbers; ${kept[0]} kept its value.`;
    return `Opened ${name}: it gave ${given} of the 9 numbers; ${listed(kept)} kept their values.`;
  },
  utf16: 'The file looks like UTF-16 text, which the program does not read as such.',
  tooLarge: (size, max) => `It holds ${size} bytes: this page opens files of up to 16 MiB (${max} bytes).`,
  updateLoaded: 'A new version was loaded.',
  updateReady: 'A new version is ready: reload the page to see it.',

  // The Nose Cp helper.
  // Each shape with its share of the length as the module words it: "7/15", "0.466".
  noseShape: (name, share) => `${name} (${share} × length)`,
  noseLengthFirst: 'Type the nose\'s length first.',
  noseLengthNoNumber: 'The nose\'s length holds no number: Nose Cp is left as it was.',
  // The text filled, set off from the sentence (it may end in a point), with
  // what Calculate reads of it where that is not the whole.
  noseFilled: (label, text, filled, read) => [`${label} is now “${text}”${filled ? ` (${filled})` : ''}.`,
      read && `Nose length: ${read}.`,
].filter(Boolean).join(' '),

  // The nose weight's entries, beside the CG.
  massHint: 'the rocket\'s mass with the motor in, in any unit: the weight to add is in the same',
  placeHint: 'where the weight would sit, from the nose tip',
  targetHint: 'the margin the weight is to bring, in calibers: blank is 1.00',

  // A field's note on the characters of a link it shows as "?", before
  // their names.
  shownAsRead: 'the link\'s characters outside ASCII show as the ? the program reads',
  // In the result's live region and Open's line: the entries whose text the
  // program's reading did not take whole, by their labels (their notes
  // stand beside them).
  notReadWhole: labels => {
    if (!labels.length) return '';
    return `${labels.length} ${labels.length === 1 ? 'field' : 'fields'} not read whole: ${listed(labels)}.`;
  },

  // The fin at full size: the template, the print view, and what the
  // buttons say.
  templateTitle: (unit, {cr, ct, s, xt}, values) => `The fin at full size, in ${unit}: ${cr} ${values.cr}, ` +
      `${ct} ${values.ct}, ${s} ${values.s}, ${xt} ${values.xt}`,
  finAtFullSize: size => `The fin at full size (1:1), ${size}: cut along the red outline.`,
  finTooSmall: (size, least) => `The fin, ${size}, has a side under ${least} mm, which no printer or cutter makes: ` +
      'it is neither printed nor downloaded.',
  finTooLargeToCut: (size, metres) => `No fin to download: the fin, ${size}, has a side over ${metres} m, ` +
      'more than a sheet or a cutter\'s bed holds.',
  finTooLarge: (size, area) => `The fin, ${size}, is larger than an A4 or Letter page can print (${area}): ` +
      'it is not printed.',
  scaleBar: caption => `Scale bar: ${caption}. Measure it: if it is not ${caption}, ` +
      'the printer scaled the page, and the fin is not at full size.',
  guideNeeds: label => `No fin-marking guide: it needs a ${label} above 0.`,
  guideTooLong: (radius, length, width) => `The fin-marking guide (2π × ${radius}), ${length} long, ` +
      `is longer than an A4 or Letter page can print (${width} mm): it is not printed.`,
  guideTooClose: (fins, spacing) => `No fin-marking guide: ${fins} marks would stand closer than ${spacing} mm.`,
  guide: (length, fins, degrees) => `Fin-marking guide, ${length} long: wrap it around the body tube so that its ` +
      `ends meet; the ${fins} marks stand ${degrees}° apart, one for each fin.`,
  noFinToPrint: `No fin to print: ${NO_FIN}`,
  noFinToDownload: `No fin to download: ${NO_FIN}`,
  unitToPrint: 'Choose the unit of your lengths to print the fin.',
  unitFirst: 'Choose the unit of your lengths first.',
  downloaded: (name, width, height) => `Downloaded ${name}: the fin, ${width} × ${height}.`,

  // What the page's words on rockets stand on: the fields and their hints,
  // the nose shapes' shares, the caution beside the CG, the verdicts and the
  // nose weight's advice, each with its sources.
  sources: [
    {
      backs: 'What the fields measure; the cone\'s and the ogive\'s shares',
      cites: [
        {
          title: 'J. S. and J. A. Barrowman, “The Theoretical Prediction of the Center of Pressure” (1966)',
          address: 'https://www.apogeerockets.com/downloads/PDFs/barrowman_report.pdf',
        },
        {title: '“Barrowman Equations”, RocketMime', address: 'http://www.rocketmime.com/rockets/Barrowman.html'},
      ],
    },
    {
      backs: 'The caliber; the published fin term, and the caution beside the CG; the other noses\' shares',
      cites: [
        {
          title: 'OpenRocket technical documentation: aerodynamic properties',
          address: 'https://github.com/openrocket/openrocket/blob/0725a1c16e505a7b26ea7abc265b9c3290645128/core/doc/' +
              'techdoc/chapter-aerodynamic-properties.tex',
        },
        {
          title: 'OpenRocket technical documentation: nose cone geometries',
          address: 'https://github.com/openrocket/openrocket/blob/1dd0fdfea380863d2e6935dd4c5e16373a0430cd/core/doc/' +
              'techdoc/chapter-appendices.tex',
        },
      ],
    },
    {
      backs: 'Stable from one caliber, on the rocket ready to fly',
      cites: [{
        title: '“CG/CP Relation”, Info Central',
        address: 'https://info-central.rocketlabdelta.com/design/cg-cp-relation/'
      }],
    },
    {
      backs: 'Less than one caliber; unstable',
      cites: [
        {title: '“Stability”, RocketReviews glossary', address: 'https://rocketreviews.com/stability-230702231653.html'}
      ],
    },
    {
      backs: 'What raises the margin: weight in the nose, larger fins',
      cites: [{title: 'D. Tatum, “CP and CG”', address: 'https://doyletatum.com/2021/03/10/cp-and-cg/'}],
    },
    {
      backs: 'The CG as the balance point, and the weight that moves it',
      cites: [{
        title: '“Rocket Center of Gravity”, NASA Glenn Research Center',
        address: 'https://www1.grc.nasa.gov/beginners-guide-to-aeronautics/rocket-center-of-gravity/',
      }],
    },
  ],
};
