'use strict';
// The page's choices and their URL fragment: the designation first, then key=value pairs named
// after the command line's long options, each only when it differs from the default, e.g.
// "#2412&n=160&f=ises". Every value is kept as the text typed, so a link gives back exactly
// the page it was copied from. Sections to compare follow as "cmp=" parts, each a designation
// and its shape's choices joined by ';' ("&cmp=0012-63;n=40"); a part the page does not know is
// kept in `unknown`, so that the page can say so. The operations' keys are the engine's option
// names, added from its option table at the start; a section read from a coordinate file is
// compared as "file:NAME" but, its file being the browser's, left out of the fragment.
const KestrelState = (() => {
  // The page's own defaults; the engine's (points, spacing, format, frame) are set from its
  // defaults() before the first fragment is read. An empty field leaves the engine's default.
  let defaults = Object.freeze({
    designation: '2412',
    n: '',
    s: '',
    f: '',
    frame: '',
    a: '',
    redistribution: 'yes',
    upstream: '',
    downstream: '',
    mach: '',
    te: '',
    chord: '',
    units: '',
    rotate: '',
    pivot: '',
    offset: '',
    'mean-line': 'no',
    'mesh-size': '',
    farfield: '',
    'farfield-box': 'no',
    'dxf-spline': 'no',
    'scr-spline': 'no',
    'with-points': 'no',
  });
  // The fragment's keys in the order they are written (the operations' follow once known).
  const keys = ['n', 's', 'f', 'frame', 'a', 'redistribution', 'upstream', 'downstream', 'mach',
    'te', 'chord', 'units', 'rotate', 'pivot', 'offset', 'mesh-size', 'farfield', 'farfield-box',
    'dxf-spline', 'scr-spline', 'with-points', 'mean-line'];
  // The choices that are yes or no.
  const switches = ['redistribution', 'mean-line', 'farfield-box', 'dxf-spline', 'scr-spline', 'with-points'];
  // The choices that shape a section, which a section of the comparison keeps.
  const shapeKeys = ['n', 's', 'frame', 'a', 'redistribution', 'te', 'chord', 'rotate', 'pivot', 'offset'];

  // Readable fragments: ':', '(', ')' and ',' stay as they are; '&', '#', '%', ';', '=', blanks
  // and anything beyond ASCII are escaped.
  function encodePart(text) {
    return encodeURIComponent(text).replace(/%3A/gi, ':').replace(/%2C/gi, ',');
  }

  function decodePart(text) {
    try {
      return decodeURIComponent(text);
    } catch (error) {
      return text;  // a lone '%': the text as it stands
    }
  }

  /** The state a fragment ("#2412&n=160" or "2412&n=160") describes; defaults for the rest. */
  function parse(fragment) {
    const state = { ...defaults, compare: [], unknown: [] };
    const text = fragment.startsWith('#') ? fragment.slice(1) : fragment;
    if (text === '') return state;
    text.split('&').forEach((part, index) => {
      const equals = part.indexOf('=');
      if (equals < 0) {
        // Only the first part may be the designation; a later bare word means nothing.
        if (index === 0) state.designation = decodePart(part);
        else if (part !== '') state.unknown.push(decodePart(part));
        return;
      }
      const key = decodePart(part.slice(0, equals));
      const value = part.slice(equals + 1);
      if (key === 'cmp') state.compare.push(parseSection(value));
      else if (keys.includes(key)) state[key] = decodePart(value);
      else state.unknown.push(key + '=' + decodePart(value));
    });
    normalise(state);
    return state;
  }

  /**
   * Takes more choices that shape a section, each named after its option: a text (default
   * empty) or, for each name in `flags`, yes or no (default no).
   */
  function addShapeOptions(names, flags) {
    const added = {};
    for (const name of names) {
      if (keys.includes(name)) continue;
      keys.push(name);
      shapeKeys.push(name);
      if (flags.includes(name)) switches.push(name);
      added[name] = flags.includes(name) ? 'no' : '';
    }
    defaults = Object.freeze({ ...defaults, ...added });
  }

  /** One section of the comparison, "0012-63;n=40": its designation and shape's choices. */
  function parseSection(text) {
    const [designation, ...choices] = text.split(';');
    const section = { designation: decodePart(designation) };
    for (const key of shapeKeys) section[key] = defaults[key];
    for (const choice of choices) {
      const equals = choice.indexOf('=');
      const key = decodePart(equals < 0 ? choice : choice.slice(0, equals));
      if (shapeKeys.includes(key)) section[key] = decodePart(choice.slice(equals + 1));
    }
    return normalise(section);
  }

  /** Each yes-or-no choice as its default unless the other answer is given. */
  function normalise(state) {
    for (const key of switches) {
      if (key in state && state[key] !== 'yes' && state[key] !== 'no') state[key] = defaults[key];
    }
    return state;
  }

  /** The section of the comparison a state draws: its designation and its shape's choices. */
  function sectionOf(state) {
    const section = { designation: state.designation };
    for (const key of shapeKeys) section[key] = state[key];
    return section;
  }

  /** A section of the comparison as its "cmp=" value. */
  function formatSection(section) {
    let text = section.file ? 'file:' + encodePart(section.file.name) : encodePart(section.designation);
    for (const key of shapeKeys) {
      if (section[key] !== defaults[key]) text += ';' + encodePart(key) + '=' + encodePart(String(section[key]));
    }
    return text;
  }

  /** The fragment, with its '#', for a state. */
  function format(state) {
    let fragment = '#' + encodePart(state.designation);
    for (const key of keys) {
      const value = state[key];
      if (value !== undefined && value !== defaults[key]) {
        fragment += '&' + encodePart(key) + '=' + encodePart(String(value));
      }
    }
    for (const section of state.compare || []) {
      if (!section.file) fragment += '&cmp=' + formatSection(section);
    }
    return fragment;
  }

  /** Takes the engine's defaults of the points, the spacing, the format and the frame. */
  function useEngineDefaults(engineDefaults) {
    const { n, s, f, frame } = engineDefaults;
    defaults = Object.freeze({ ...defaults, n, s, f, frame });
  }

  return {
    get defaults() { return defaults; },
    keys, switches, shapeKeys, parse, format, sectionOf, formatSection, useEngineDefaults,
    addShapeOptions,
  };
})();
