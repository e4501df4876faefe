'use strict';
// The page's choices and their URL fragment: the designation first, then key=value pairs named
// after the command line's long options, each only when it differs from the default, e.g.
// "#2412&n=160&f=ises". Every value is kept as the text typed, so a link gives back exactly
// the page it was copied from.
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
  });
  // The fragment's keys in the order they are written.
  const keys = ['n', 's', 'f', 'frame', 'a', 'redistribution', 'upstream', 'downstream', 'mach'];

  // Readable fragments: ':', '(', ')' and ',' stay as they are; '&', '#', '%', blanks and
  // anything beyond ASCII are escaped.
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
    const state = { ...defaults };
    const text = fragment.startsWith('#') ? fragment.slice(1) : fragment;
    if (text === '') return state;
    text.split('&').forEach((part, index) => {
      const equals = part.indexOf('=');
      if (equals < 0) {
        // Only the first part may be the designation; a later bare word means nothing.
        if (index === 0) state.designation = decodePart(part);
        return;
      }
      const key = decodePart(part.slice(0, equals));
      const value = decodePart(part.slice(equals + 1));
      if (keys.includes(key)) state[key] = value;
    });
    if (state.redistribution !== 'no') state.redistribution = 'yes';
    return state;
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
    return fragment;
  }

  /** Takes the engine's defaults of the points, the spacing, the format and the frame. */
  function useEngineDefaults(engineDefaults) {
    const { n, s, f, frame } = engineDefaults;
    defaults = Object.freeze({ ...defaults, n, s, f, frame });
  }

  return {
    get defaults() { return defaults; },
    keys, parse, format, useEngineDefaults,
  };
})();
