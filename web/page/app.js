'use strict';
// The page: reads the controls, has the engine (WebAssembly, in a worker) compute the section
// and the sections it is compared with, draws them, tabulates the section and offers its file,
// its SVG and a link that reproduces the page.
(() => {
  const $ = (id) => document.getElementById(id);
  // The controls by their key in the address; each refusal of one stands in "ID-error".
  const controls = {
    designation: $('designation'),
    n: $('points'),
    s: $('spacing'),
    f: $('format'),
    frame: $('frame'),
    a: $('mean-line-a'),
    redistribution: $('redistribution'),
    upstream: $('upstream'),
    downstream: $('downstream'),
    mach: $('mach'),
    te: $('te'),
    chord: $('chord'),
    units: $('units'),
    rotate: $('rotate'),
    pivot: $('pivot'),
    offset: $('offset'),
    'mesh-size': $('mesh-size'),
    farfield: $('farfield'),
    'farfield-box': $('farfield-box'),
    'dxf-spline': $('dxf-spline'),
    'scr-spline': $('scr-spline'),
    'with-points': $('with-points'),
    'mean-line': $('mean-line'),
  };
  // The yes-or-no choices' controls (the operations' flags join them once made).
  let checkboxes = Object.fromEntries(KestrelState.switches.map((key) => [key, true]));
  // The options whose controls (each in an element of class "option") show once the engine
  // knows them; the others it has always known.
  const newerKeys = Object.keys(controls).filter((key) => controls[key].closest('.option'));
  // The engine's option for each control the page names after one (its id), and the reverse;
  // both are filled from the engine's option table at the start.
  let optionNames = {};
  let keyOfOption = {};
  // The label each option's field is named by in messages, by the option's name.
  let labels = {};
  // The frame each option applies to alone, and why the other frame lacks it, by the option.
  let optionFrames = {};
  const svgNamespace = 'http://www.w3.org/2000/svg';
  // Points are marked when neighbours along the chord stand at least this far apart on screen.
  const markerSpacingPixels = 6;
  // Above this many stations a surface is drawn and tabulated thinned; its files hold them all.
  const shownStations = 2000;
  // The table's rows are all of one height, so the rows in view follow from the scroll position.
  const rowHeight = 1.5 * parseFloat(getComputedStyle(document.documentElement).fontSize);
  const wrapHeight = 28 * parseFloat(getComputedStyle(document.documentElement).fontSize);
  const spareRows = 8;
  // Each row: the station's number, upper x and y, lower x and y.
  const tableColumns = 5;
  const mostCompared = 8;
  const compareColours = ['#2b8a3e', '#c2255c', '#e67700', '#862e9c', '#0b7285', '#5c940d', '#d9480f', '#495057'];
  const currentColour = '#1f3f8f';

  let engine = null;       // the worker pool, once started
  let stationFile = null;  // {name, bytes} of the chosen station file, or null
  let coordinateFile = null;  // {name, bytes} of the coordinate file that is the section, or null
  let current = null;      // the section drawn: the engine's result and its download
  let compare = [];        // the sections of the comparison, as KestrelState.sectionOf gives them
  const compared = new Map();  // the engine's result for each section of the comparison, by its text
  // Address values no control can hold (f=xyz): kept, and refused, until the control changes.
  let addressValues = {};
  let unknownParts = [];
  let writtenFragment = '';
  let outlinePoints = [];  // [[xText, yText], ...] of the drawn outline, in its order
  let focusIndex = -1;
  let drawingScale = 1;    // drawing units per unit of x
  let plotWidth = 0;       // the drawing's width on screen in pixels, kept by a ResizeObserver
  let tableRows = [];      // the table's lines as the engine wrote them, tab-separated
  // Where the table's window is scrolled, kept from its scroll events: read when the table is
  // filled, the position would make the browser lay out the whole page first.
  let tableScrollTop = 0;

  // ----- The engine in a worker

  /**
   * Workers running the engine: one at work and one started in advance, so that a job that
   * supersedes a running one starts at once on the fresh worker while the old one is ended.
   */
  function startEngine(onReady) {
    const source = 'self.kestrelMeanLineA = ' + JSON.stringify(controls.a.id) + ';\n' +
      [...document.querySelectorAll('script[type="text/worker"]')].map((script) => script.textContent).join('\n');
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    let jobs = 0;

    function newWorker() {
      const worker = new Worker(url);
      worker.busy = false;
      worker.started = false;
      worker.ready = new Promise((resolve, reject) => {
        worker.answer = (data) => {
          if (data.failed) reject(new Error(data.failed));
          else resolve(data);
          worker.started = !data.failed;
        };
        worker.onmessage = ({ data }) => {
          if (data.written) worker.written(data.written);
          else if (data.extrusion) worker.extruded(data.extrusion);
          else worker.answer(data);
        };
        worker.onerror = (event) => reject(new Error(event.message));
      });
      return worker;
    }

    let active = newWorker();
    let spare = newWorker();
    active.ready.then(onReady, (error) => setError($('run-error'), 'The engine could not be started: ' + error.message));

    /** Runs the sections, [{key, files, request}]; onResult(key, result) for each, then onDone(). */
    function run(sections, onResult, onDone) {
      if (active.busy) {
        active.terminate();
        active = spare;
        spare = newWorker();
      }
      const job = ++jobs;
      const worker = active;
      worker.busy = true;
      let left = sections.length;
      const post = () => {
        if (worker !== active || job !== jobs) return;
        if (left === 0) {
          worker.busy = false;
          onDone();
          return;
        }
        worker.answer = (data) => {
          // A worker ended for a newer job may still have answers on their way: they are not
          // this job's, and must not end it.
          if (data.job !== job || worker !== active) return;
          onResult(data.key, data.result);
          if (--left === 0) {
            worker.busy = false;
            onDone();
          }
        };
        worker.postMessage({ job, sections });
      };
      // A started worker is given the job at once, not after the caller's own work (which an
      // empty job, done at once, must not precede).
      if (worker.started && left > 0) post();
      else worker.ready.then(post);
    }
    /**
     * The file ('file') or the SVG ('drawing') of the section of the last job, as a Blob:
     * written when it is asked for, as few who change a section download each one.
     */
    function written(write, meanLine) {
      const worker = active;
      return new Promise((resolve) => {
        worker.written = resolve;
        worker.postMessage({ write, meanLine });
      });
    }
    /** The STL of that section extruded by the span: {file} or {error}. */
    function extrusion(span) {
      const worker = active;
      return new Promise((resolve) => {
        worker.extruded = resolve;
        worker.postMessage({ extrusion: true, span });
      });
    }
    return { run, written, extrusion };
  }

  // ----- Controls and state

  function readState() {
    const state = { compare };
    for (const [key, control] of Object.entries(controls)) {
      if (checkboxes[key]) state[key] = control.checked ? 'yes' : 'no';
      else state[key] = key in addressValues ? addressValues[key] : control.value;
    }
    return state;
  }

  function applyState(state) {
    addressValues = {};
    for (const [key, control] of Object.entries(controls)) {
      if (checkboxes[key]) {
        control.checked = state[key] === 'yes';
      } else if (control.tagName === 'SELECT') {
        const known = [...control.options].some((option) => option.value === state[key]);
        control.value = known ? state[key] : KestrelState.defaults[key];
        if (!known) addressValues[key] = state[key];
      } else {
        control.value = state[key];
      }
    }
    compare = state.compare.slice(0, mostCompared);
    unknownParts = state.unknown;
    // Folded away unless the address asks for an operation.
    $('operations').open = [...$('operations-fields').querySelectorAll('input')]
      .some((input) => state[input.id] !== KestrelState.defaults[input.id]);
  }

  /** Whether a control belongs to the format: it stands in no format's options, or in its. */
  function takenBy(control, format) {
    const options = control.closest('[data-formats]');
    return !options || options.dataset.formats.split(' ').includes(format);
  }

  /** Whether the engine knows a control's option. */
  function known(control) {
    const option = control.closest('.option');
    return !option || !option.hidden;
  }

  /** The format's own options, those the engine knows. */
  function showFormatOptions(format) {
    for (const options of document.querySelectorAll('.format-options')) {
      const knownOptions = options.querySelectorAll('.option:not([hidden])').length;
      options.hidden = !options.dataset.formats.split(' ').includes(format) ||
        (options.querySelector('.option') !== null && knownOptions === 0);
    }
  }

  function setError(element, message) {
    element.textContent = message || '';
    element.hidden = !message;
  }

  /**
   * The key of the control a refusal is about ('station-file' for the station file), or ''
   * when it is about none: the engine names the option or field of each refusal.
   */
  function fieldOf(field) {
    if (field in keyOfOption) return keyOfOption[field];
    const marked = field === '' ? null : document.querySelector(`[data-option="${CSS.escape(field)}"]`);
    if (marked) return marked.id;
    return field in controls ? field : '';
  }

  function errorElement(key) {
    if (key === '') return $('run-error');
    return $((key in controls ? controls[key].id : key) + '-error');
  }

  function clearRefusals() {
    for (const [key, control] of Object.entries(controls)) {
      const element = $(control.id + '-error');
      if (element) setError(element, '');
      control.removeAttribute('aria-invalid');
      if (key === 'designation') $('designation-forms').hidden = true;
    }
    setError($('run-error'), '');
    setError($('station-file-error'), '');
    setError($('coordinate-file-error'), '');
    // The solid's refusal was of the section before, or of a span since changed.
    setError($('stl-error'), '');
  }

  /**
   * A refusal beside its field: the one-line reason, and the list of the forms the field takes
   * (the lines after the first) folded away below it.
   */
  function showRefusal(key, message) {
    const [first, ...list] = message.replace(/\n$/, '').split('\n');
    const element = errorElement(key);
    if (key in controls) controls[key].setAttribute('aria-invalid', 'true');
    if (list.length === 0 || key !== 'designation') {
      setError(element, message.replace(/\n$/, ''));
      return;
    }
    const split = first.indexOf('; ');
    setError(element, split < 0 ? first : first.slice(0, split));
    const forms = $('designation-forms');
    forms.querySelector('summary').textContent = split < 0 ? 'the forms it takes' : first.slice(split + 2);
    const entries = forms.querySelector('dl');
    entries.replaceChildren();
    // The list is two aligned columns: the forms, then what they are from a common column.
    const column = /^\s*\S.*?\s{2,}/.exec(list[0])[0].length;
    for (const line of list) {
      const form = line.slice(0, column).trim(), meaning = [line.slice(column).trim()];
      const term = document.createElement('dt');
      term.textContent = form;
      const description = document.createElement('dd');
      description.textContent = meaning.join(' ');
      entries.append(term, description);
    }
    forms.hidden = false;
  }

  /** What the address asks for that the page cannot do, beside the fields concerned. */
  function showAddressProblems() {
    for (const [key, value] of Object.entries(addressValues)) {
      const names = [...controls[key].options].map((option) => option.value).join(', ');
      showRefusal(key, `${labels[optionNames[key]]}: '${value}' is none of ${names}`);
    }
    if (unknownParts.length > 0) {
      showRefusal('', 'the address holds ' + unknownParts.map((part) => `'${part}'`).join(', ') +
        ', which the page does not know');
    }
  }

  // ----- Asking the engine and showing what it gives

  /**
   * What the engine is asked for a section of the state (or of the comparison): the options
   * that differ from their defaults, as the command line is given only what is asked for (it
   * refuses an option that would change nothing).
   */
  function requestOf(state, withFile) {
    const options = {}, flags = [];
    // A coordinate file's section keeps its own points: the construction is a designation's.
    const file = withFile ? coordinateFile : state.file || null;
    for (const [key, name] of Object.entries(optionNames)) {
      const control = controls[key];
      if (state[key] === undefined || state[key] === KestrelState.defaults[key] || !known(control)) continue;
      if (withFile ? !takenBy(control, state.f) : !KestrelState.shapeKeys.includes(key)) continue;
      if (withFile && stationFile && (key === 'n' || key === 's')) continue;
      if (file && (key === 'frame' || key === 'a')) continue;
      if (!checkboxes[key]) options[name] = state[key];
      else if (state[key] === 'yes') flags.push(name);
    }
    return {
      designation: file ? '' : state.designation,
      coordinateFile: file ? file.bytes : null,
      coordinateFileName: file ? file.name : '',
      labels,
      options,
      flags,
      // The textbook frame has no refit to leave out.
      redistribution: state.redistribution === 'yes' || state.frame === 'naca' || file !== null,
      stationFile: withFile && stationFile ? stationFile.bytes : null,
      stationFileName: withFile && stationFile ? stationFile.name : '',
      epplerCases: withFile && state.f === 'eppler' ? $('eppler-cases').value : '',
      shownStations,
    };
  }

  /**
   * The construction's fields as they apply: none for a coordinate file's section, and the
   * redistribution only in the frame that has one (the other says why).
   */
  function showConstruction(state) {
    const fromFile = coordinateFile !== null;
    for (const key of ['designation', 'frame', 'a', 'redistribution']) controls[key].disabled = fromFile;
    const only = optionFrames['no-redistribution'];
    const lacking = only && state.frame !== only.frame;
    $('redistribution-choice').hidden = Boolean(lacking) || fromFile;
    $('redistribution-note').hidden = !lacking && !fromFile;
    $('redistribution-note').textContent = fromFile
      ? 'A coordinate file\'s section keeps its own points, or is repanelled at the stations: no construction to choose'
      : lacking ? `${$('redistribution').labels[0].textContent}: for the ${only.frame} frame only; ${only.reason}` : '';
  }

  function update() {
    const state = readState();
    const key = 'current ' + KestrelState.format(state) + (stationFile ? ' ' + stationFile.name : '') +
      (coordinateFile ? ' file ' + coordinateFile.name + ' ' + coordinateFile.serial : '') + ' ' + $('eppler-cases').value;
    const sections = [{ key, files: true, request: requestOf(state, true) }];
    const wanted = new Set(compare.map((section) => KestrelState.formatSection(section)));
    for (const text of compared.keys()) if (!wanted.has(text)) compared.delete(text);
    for (const section of compare) {
      const text = KestrelState.formatSection(section);
      if (!compared.has(text)) sections.push({ key: text, files: false, request: requestOf(section, false) });
    }
    // The engine starts first: the page's own changes below are made while it computes.
    engine.run(sections, (answered, result) => {
      if (answered === key) showCurrent(result, state);
      else compared.set(answered, result);
    }, () => {
      drawAll();
      showProperties();
      setBusy(false);
      document.body.dataset.ready = 'true';
    });
    setBusy(true);
    showFormatOptions(state.f);
    showConstruction(state);
    writeFragment(state);
  }

  let busyTimer = 0;
  function setBusy(busy) {
    document.body.dataset.busy = String(busy);
    $('download').disabled = busy || !current;
    // A refused section has no file: the button names none.
    $('file-name').textContent = current ? current.fileName : '';
    $('download-svg').disabled = busy || !current;
    $('download-stl').disabled = busy || !current;
    $('compare-add').disabled = busy || !current || compare.length >= mostCompared || stationFile !== null ||
      (coordinateFile !== null && compare.some((section) => section.file === coordinateFile));
    clearTimeout(busyTimer);
    // Only a computation long enough to notice is announced.
    if (busy) busyTimer = setTimeout(() => { $('status').textContent = 'computing…'; }, 150);
    else $('status').textContent = '';
  }

  function showCurrent(result, state) {
    clearRefusals();
    controls.a.disabled = result.family !== 6;
    if (result.error) {
      current = null;
      showRefusal(fieldOf(result.field), result.error);
      showAddressProblems();
      $('plot').classList.add('stale');
      return;
    }
    showAddressProblems();
    if (Object.keys(addressValues).length > 0) {
      current = null;
      $('plot').classList.add('stale');
      return;
    }
    // The file is written by the worker when it is downloaded.
    current = result;
    tabulate(result);
    $('file-name').textContent = result.fileName;
  }

  function writeFragment(state) {
    const fragment = KestrelState.format(state);
    if (fragment !== location.hash) {
      writtenFragment = fragment;
      history.replaceState(null, '', fragment);
    }
  }

  // ----- The comparison

  function addToComparison() {
    const section = KestrelState.sectionOf(readState());
    if (coordinateFile) section.file = coordinateFile;
    const text = KestrelState.formatSection(section);
    if (compare.length >= mostCompared || compare.some((other) => KestrelState.formatSection(other) === text)) return;
    compare = [...compare, section];
    update();
  }

  function removeFromComparison(index) {
    compare = compare.filter((_, i) => i !== index);
    update();
  }

  /** The sections drawn: the current one, then those of the comparison that the engine made. */
  function drawnSections() {
    const drawn = [];
    if (current) drawn.push({ result: current, colour: currentColour, name: current.title, index: -1 });
    compare.forEach((section, index) => {
      const result = compared.get(KestrelState.formatSection(section));
      drawn.push({ result, colour: compareColours[index], name: nameOf(section, result), index });
    });
    return drawn;
  }

  /**
   * A section of the comparison named as the engine names it, with the points it has and the
   * other choices that differ (a refused one with its count as asked).
   */
  function nameOf(section, result) {
    const made = result && !result.error;
    const title = made ? result.title : section.file ? section.file.name : section.designation;
    const choices = KestrelState.shapeKeys.filter((key) => section[key] !== KestrelState.defaults[key] && !(made && key === 'n'))
      .map((key) => key + '=' + section[key]);
    if (made) choices.unshift(pointsText(result));
    return choices.length ? title + ' (' + choices.join(', ') + ')' : title;
  }

  /** "30 points" per surface, or "61 and 60 points" where the surfaces differ. */
  function pointsText(result) {
    return (result.pointsLower === result.pointsPerSurface ? '' : result.pointsPerSurface + ' and ') +
      (result.pointsLower ?? result.pointsPerSurface) + ' points';
  }

  function showLegend(drawn) {
    const legend = $('legend');
    legend.replaceChildren();
    legend.hidden = compare.length === 0;
    for (const { result, colour, name, index } of drawn) {
      const item = document.createElement('li');
      const swatch = document.createElement('span');
      swatch.className = 'swatch';
      swatch.style.background = colour;
      const label = document.createElement('span');
      label.textContent = index < 0 ? name + ' (this section)' : name;
      item.append(swatch, label);
      if (result && result.error) {
        const problem = document.createElement('span');
        problem.className = 'error';
        problem.textContent = ': ' + result.error.split('\n')[0];
        item.append(problem);
      }
      if (index >= 0) {
        const remove = document.createElement('button');
        remove.type = 'button';
        remove.className = 'remove';
        remove.textContent = 'Remove';
        remove.setAttribute('aria-label', 'Remove ' + name + ' from the comparison');
        remove.addEventListener('click', () => removeFromComparison(index));
        item.append(remove);
      }
      legend.append(item);
    }
  }

  // The properties the engine measures, by the names the json format gives them.
  const propertyNames = {
    thickness_ratio: 'Thickness ratio',
    thickness_position: 'at x/c',
    max_camber: 'Camber',
    camber_position: 'at x/c',
    leading_edge_radius: 'Leading-edge radius',
    trailing_edge_thickness: 'Trailing-edge thickness',
    trailing_edge_angle_degrees: 'Trailing-edge angle (degrees)',
    area: 'Area',
  };

  // A property to seven significant digits, as a table is read: a double's shortest text may
  // hold seventeen, more than the narrow page has room for.
  function shownProperty(text) {
    const value = Number(text);
    return Number.isFinite(value) ? String(Number(value.toPrecision(7))) : text;
  }

  function showProperties() {
    const columns = drawnSections().filter(({ result }) => result && !result.error && result.properties);
    $('properties').hidden = columns.length === 0;
    if (columns.length === 0) return;
    const head = document.createElement('tr');
    head.append(cell('th', '', 'col'));
    for (const { name, colour } of columns) {
      const th = cell('th', name, 'col');
      th.style.borderTop = '3px solid ' + colour;
      head.append(th);
    }
    $('properties-table').tHead.replaceChildren(head);
    const rows = columns[0].result.properties.map(({ key }, row) => {
      const tr = document.createElement('tr');
      tr.dataset.key = key;
      tr.append(cell('th', propertyNames[key] || key, 'row'));
      for (const { result } of columns) {
        const { value } = result.properties[row];
        const td = cell('td', shownProperty(value));
        // The whole number, as the json file carries it, on hovering.
        if (td.textContent !== value) td.title = value;
        tr.append(td);
      }
      return tr;
    });
    $('properties-table').tBodies[0].replaceChildren(...rows);
  }

  function cell(tag, text, scope) {
    const element = document.createElement(tag);
    element.textContent = text;
    if (scope) element.scope = scope;
    return element;
  }

  // ----- The drawing

  // Layout in drawing units: the widest extent spans `span`, with margins for the scales, which
  // grow with the scales' type.
  const span = 800;
  // The scales' type on screen, in pixels: in drawing units it grows as the drawing narrows,
  // so that a phone's drawing stays as readable as a wide one.
  const scalePixels = 12;

  /**
   * Round numbers for a scale from `low` to `high`, about `count` of them (a section reaching a
   * little past its chord keeps the chord's quarters).
   */
  function ticks(low, high, count) {
    const rough = (high - low) / count;
    const power = 10 ** Math.floor(Math.log10(rough));
    const step = [1, 2, 2.5, 5, 10].map((k) => k * power).find((s) => s >= 0.9 * rough) || 10 * power;
    const values = [];
    for (let v = Math.ceil(low / step - 1e-9) * step; v <= high + step * 1e-9; v += step) values.push(Math.abs(v) < step * 1e-9 ? 0 : v);
    return values;
  }

  function label(value) {
    return String(Number(value.toPrecision(6)));
  }

  function drawAll() {
    const drawn = drawnSections();
    showLegend(drawn);
    const plot = $('plot');
    const shown = drawn.filter(({ result }) => result && !result.error);
    if (!current) {
      plot.classList.add('stale');
      if (shown.length === 0) return;
    } else {
      plot.classList.remove('stale');
    }
    let [x0, x1, y0, y1] = [0, 1, 0, 0];
    for (const { result: { extent } } of shown) {
      x0 = Math.min(x0, extent[0]); x1 = Math.max(x1, extent[1]);
      y0 = Math.min(y0, extent[2]); y1 = Math.max(y1, extent[3]);
    }
    drawingScale = span / (x1 - x0);
    const s = drawingScale;
    // Drawing units per screen pixel, with the margins the scales' text needs at that size.
    // The margins take 5.8 type heights and 20 pixels beside the span.
    const marginPixels = 5.8 * scalePixels + 20;
    const unitsPerPixel = plotWidth > marginPixels + 1 ? Math.max(1, span / (plotWidth - marginPixels)) : 1;
    const font = scalePixels * unitsPerPixel;
    const left = 5.8 * font, right = 20 * unitsPerPixel, top = 1.7 * font, below = 4.2 * font;
    const originX = left - x0 * s, originY = top + y1 * s;
    const width = left + span + right, height = top + (y1 - y0) * s + below;
    const line = (xa, ya, xb, yb) => `<line x1="${xa.toFixed(2)}" y1="${ya.toFixed(2)}" x2="${xb.toFixed(2)}" y2="${yb.toFixed(2)}"/>`;
    // Placed at a chord or in units, the coordinates are no longer fractions of the chord.
    const units = controls.chord.value !== '' || controls.units.value !== '' ? '' : '/c';
    let svg = `<svg xmlns="${svgNamespace}" viewBox="0 0 ${width.toFixed(2)} ${height.toFixed(2)}">`;
    // The scales: x under the sections, y to their left, both in the sections' own units.
    const scaleY = top + (y1 - y0) * s + font, scaleX = left - font;
    const tick = font / 3;
    svg += '<g class="scale">' + line(originX + x0 * s, scaleY, originX + x1 * s, scaleY) + line(scaleX, originY - y1 * s, scaleX, originY - y0 * s);
    const xTicks = ticks(x0, x1, 4), yTicks = ticks(y0, y1, Math.max(3, Math.round((y1 - y0) * s / (2.5 * font))));
    for (const x of xTicks) svg += line(originX + x * s, scaleY - tick, originX + x * s, scaleY + tick);
    for (const y of yTicks) svg += line(scaleX - tick, originY - y * s, scaleX + tick, originY - y * s);
    svg += `</g><g class="scale-text" font-size="${font.toFixed(2)}">`;
    for (const x of xTicks) svg += `<text x="${(originX + x * s).toFixed(2)}" y="${(scaleY + 1.5 * font).toFixed(2)}" text-anchor="middle">${label(x)}</text>`;
    for (const y of yTicks) svg += `<text x="${(scaleX - 0.6 * font).toFixed(2)}" y="${(originY - y * s + 0.35 * font).toFixed(2)}" text-anchor="end">${label(y)}</text>`;
    svg += `<text x="${(originX + (x0 + x1) / 2 * s).toFixed(2)}" y="${(scaleY + 3 * font).toFixed(2)}" text-anchor="middle">x${units}</text>`;
    svg += `<text x="${(scaleX - 0.6 * font).toFixed(2)}" y="${(originY - y1 * s - 0.5 * font).toFixed(2)}" text-anchor="end">y${units}</text></g>`;
    // The sections at one uniform scale, y upwards: their true proportions.
    svg += `<g transform="matrix(${s} 0 0 ${-s} ${originX.toFixed(2)} ${originY.toFixed(2)})" fill="none" stroke-linejoin="round">`;
    svg += `<line id="chord" x1="${x0}" y1="0" x2="${x1}" y2="0" class="chord" vector-effect="non-scaling-stroke"/>`;
    const showMean = controls['mean-line'].checked;
    for (const { result, colour, index } of [...shown].reverse()) {
      const id = index < 0 ? ' id="outline"' : '';
      svg += `<polygon${id} class="section" stroke="${colour}" vector-effect="non-scaling-stroke" points="${result.outline}"/>`;
      if (showMean) svg += `<polyline${index < 0 ? ' id="mean-line-drawn"' : ''} class="mean" stroke="${colour}" vector-effect="non-scaling-stroke" points="${result.meanLine}"/>`;
    }
    svg += '</g></svg>';
    plot.innerHTML = svg;
    plot.setAttribute('aria-label', 'Drawing of ' + shown.map(({ name }) => name).join(', '));
    const outline = plot.querySelector('#outline');
    outlinePoints = outline ? outline.getAttribute('points').trim().split(/\s+/).map((pair) => pair.split(',')) : [];
    focusIndex = -1;
    markPoints();
    if (current) {
      const counts = current.pointsLower === current.pointsPerSurface
        ? current.pointsPerSurface + ' points per surface'
        : current.pointsPerSurface + ' and ' + current.pointsLower + ' points on the upper and lower surfaces';
      $('readout').textContent = current.title + ': ' + counts +
        (current.shownPerSurface < current.pointsPerSurface ? ', ' + current.shownPerSurface + ' drawn' : '');
    }
  }

  /** Screen pixels per unit of x in the drawing. */
  function pixelsPerUnit() {
    const svg = $('plot').querySelector('svg');
    return svg ? plotWidth * drawingScale / svg.viewBox.baseVal.width : 0;
  }

  /** Marks every point of the outline when they are few enough to be told apart. */
  function markPoints() {
    const plot = $('plot');
    const outline = plot.querySelector('#outline');
    if (!outline) return;
    plot.querySelectorAll('.marker').forEach((marker) => marker.remove());
    const unitPixels = pixelsPerUnit();
    const perSurface = (outlinePoints.length + 1) / 2;
    if (unitPixels / perSurface < markerSpacingPixels) return;
    // Smaller dots where the points stand close, so that the outline still shows between them:
    // one path of round dots, each a line of no length, its width the dot's on screen.
    const radius = Math.min(2.2, unitPixels / perSurface / 4);
    const markers = document.createElementNS(svgNamespace, 'path');
    markers.setAttribute('class', 'marker');
    markers.setAttribute('vector-effect', 'non-scaling-stroke');
    markers.setAttribute('stroke-width', (2 * radius).toFixed(2));
    markers.setAttribute('d', outlinePoints.map(([x, y]) => 'M' + x + ' ' + y + 'h0').join(''));
    outline.parentNode.append(markers);
  }

  /** The coordinates under the pointer, from the drawing's own transform. */
  function showPointer(event) {
    const group = $('plot').querySelector('g[transform]');
    if (!group) return;
    const point = group.ownerSVGElement.createSVGPoint();
    point.x = event.clientX;
    point.y = event.clientY;
    const at = point.matrixTransform(group.getScreenCTM().inverse());
    $('readout').textContent = 'x/c ' + at.x.toFixed(4) + ', y/c ' + at.y.toFixed(4);
  }

  /** Arrow keys step along the outline (upper trailing edge, over the nose, lower). */
  function stepPoint(event) {
    if (outlinePoints.length === 0) return;
    const last = outlinePoints.length - 1;
    const moves = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };
    if (event.key in moves) {
      focusIndex = focusIndex < 0 ? 0 : Math.min(last, Math.max(0, focusIndex + moves[event.key]));
    } else if (event.key === 'Home') {
      focusIndex = 0;
    } else if (event.key === 'End') {
      focusIndex = last;
    } else {
      return;
    }
    event.preventDefault();
    const outline = $('plot').querySelector('#outline');
    let ring = $('plot').querySelector('.current');
    if (!ring) {
      ring = document.createElementNS(svgNamespace, 'circle');
      ring.setAttribute('class', 'current');
      outline.parentNode.append(ring);
    }
    const [x, y] = outlinePoints[focusIndex];
    const unitPixels = pixelsPerUnit();
    ring.setAttribute('cx', x);
    ring.setAttribute('cy', y);
    ring.setAttribute('r', String(6 / unitPixels));
    ring.setAttribute('stroke-width', String(2 / unitPixels));
    const nose = current ? current.shownPerSurface - 1 : (outlinePoints.length - 1) / 2;
    const surface = focusIndex < nose ? 'upper' : focusIndex === nose ? 'leading edge' : 'lower';
    $('readout').textContent = 'point ' + (focusIndex + 1) + ' of ' + outlinePoints.length + ' (' + surface + '): x/c ' + x + ', y/c ' + y;
  }

  // ----- The table: the shown stations as a list that lays out only the rows in view

  function tabulate(result) {
    tableRows = result.table.split('\n').filter((line) => line !== '');
    const thinned = result.shownPerSurface < result.pointsPerSurface;
    $('thinned').hidden = !thinned;
    $('thinned').textContent = thinned
      ? `${result.shownPerSurface} of the ${result.pointsPerSurface} points per surface, evenly spread; the download holds them all.`
      : '';
    showRowsInView();
  }

  /**
   * The rows that stand in the table's window, and room above and below them for the rest.
   * The rows are kept and only their cells' text changed: a table built anew is laid out
   * anew, which costs more than the engine's whole section at a few hundred points.
   */
  function showRowsInView() {
    const first = Math.max(0, Math.floor(tableScrollTop / rowHeight) - spareRows);
    const last = Math.min(tableRows.length, first + Math.ceil(wrapHeight / rowHeight) + 2 * spareRows);
    const body = $('table').tBodies[0];
    if (body.rows.length === 0) body.append(spacerRow(), spacerRow());
    const above = body.rows[0], below = body.rows[body.rows.length - 1];
    while (body.rows.length - 2 > last - first) below.previousElementSibling.remove();
    while (body.rows.length - 2 < last - first) {
      const row = document.createElement('tr');
      for (let cell = 0; cell < tableColumns; ++cell) row.insertCell().append('');
      body.insertBefore(row, below);
    }
    setSpacer(above, first);
    setSpacer(below, tableRows.length - last);
    for (let i = first; i < last; ++i) {
      const cells = body.rows[i - first + 1].cells;
      tableRows[i].split('\t').forEach((text, column) => {
        const node = cells[column].firstChild;
        if (node.data !== text) node.data = text;
      });
    }
  }

  function spacerRow() {
    const row = document.createElement('tr');
    row.className = 'spacer';
    return row;
  }

  /** A spacer row standing in for `rows` rows out of view, or none. */
  function setSpacer(row, rows) {
    row.hidden = rows === 0;
    row.style.height = rows * rowHeight + 'px';
  }

  function tableText() {
    const head = [...document.querySelectorAll('#table thead th')].map((th) => th.textContent);
    return head.slice(1).join('\t') + '\n' + tableRows.map((line) => line.slice(line.indexOf('\t') + 1)).join('\n') + '\n';
  }

  async function copyText(text, status) {
    try {
      await navigator.clipboard.writeText(text);
    } catch (error) {
      // No clipboard permission (an old browser, or a page opened from a file): a selection.
      const area = document.createElement('textarea');
      area.value = text;
      document.body.append(area);
      area.select();
      document.execCommand('copy');
      area.remove();
    }
    $('copy-status').textContent = status;
  }

  // ----- Files

  function save(blob, name) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  async function chooseStationFile() {
    const file = $('station-file').files[0];
    if (!file) return;
    stationFile = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
    $('station-file-status').textContent = file.name + ': its values are the stations';
    $('station-file-clear').hidden = false;
    controls.n.disabled = true;
    controls.s.disabled = true;
    update();
  }

  function clearStationFile() {
    stationFile = null;
    $('station-file').value = '';
    $('station-file-status').textContent = 'none: the spacing sets the stations';
    $('station-file-clear').hidden = true;
    controls.n.disabled = false;
    controls.s.disabled = false;
    update();
    $('station-file').focus();
  }

  let fileSerial = 0;       // tells a file chosen again (perhaps changed) from the one before
  let largestCoordinateFile = Infinity;

  /**
   * A coordinate file becomes the section: its bytes go to the engine, which reads them as the
   * command line reads a file (and refuses a larger file than it reads, of which no more than
   * that is read here).
   */
  async function takeCoordinateFile(file) {
    const bytes = new Uint8Array(await file.slice(0, Math.min(file.size, largestCoordinateFile + 1)).arrayBuffer());
    coordinateFile = { name: file.name, bytes, serial: ++fileSerial };
    $('coordinate-file-status').textContent = file.name + ': its points are the section';
    $('coordinate-file-clear').hidden = false;
    update();
  }

  function clearCoordinateFile() {
    coordinateFile = null;
    $('coordinate-file').value = '';
    $('coordinate-file-status').textContent = 'none: the designation makes the section (a file dropped on the drawing is read too)';
    $('coordinate-file-clear').hidden = true;
    update();
    $('coordinate-file').focus();
  }

  /** A file dropped on the drawing is read as the section. */
  function takeDrops(plot) {
    plot.addEventListener('dragover', (event) => {
      if (![...event.dataTransfer.types].includes('Files')) return;
      event.preventDefault();
      plot.classList.add('dropping');
    });
    plot.addEventListener('dragleave', () => plot.classList.remove('dropping'));
    plot.addEventListener('drop', (event) => {
      plot.classList.remove('dropping');
      const [file] = event.dataTransfer.files;
      if (!file) return;
      event.preventDefault();
      takeCoordinateFile(file);
    });
  }

  // ----- Start

  function addOption(select, value, text) {
    const option = document.createElement('option');
    option.value = value;
    option.textContent = text;
    select.append(option);
  }

  /**
   * The engine's options: each control named after one (by its id) is the option's, shown when
   * the engine takes it; each group of a format's controls shows with the formats its options
   * are for.
   */
  function takeOptions(options) {
    const byName = Object.fromEntries(options.map((option) => [option.name, option]));
    makeOperationFields(options.filter((option) => option.group === 'operations'));
    optionNames = Object.fromEntries(Object.entries(controls)
      .filter(([, control]) => control.id in byName).map(([key, control]) => [key, control.id]));
    keyOfOption = Object.fromEntries(Object.entries(optionNames).map(([key, name]) => [name, key]));
    for (const key of newerKeys) controls[key].closest('.option').hidden = !(key in optionNames);
    for (const group of document.querySelectorAll('.format-options')) {
      const formats = new Set();
      for (const element of group.querySelectorAll('[id]')) {
        for (const format of (byName[element.id] || { formats: [] }).formats) formats.add(format);
      }
      group.dataset.formats = [...formats].join(' ');
    }
    optionFrames = Object.fromEntries(options.filter((option) => option.frame !== '')
      .map((option) => [option.name, { frame: option.frame, reason: option.frameReason }]));
    labels = fieldLabels();
  }

  /**
   * The label each option's field is named by in messages: the field's label without its
   * parenthesis ("Station file"), or the words its data-message-label gives.
   */
  function fieldLabels() {
    const named = {};
    const labelOf = (element) => element.dataset.messageLabel ||
      element.labels[0].textContent.replace(/\s*\([^)]*\)\s*$/, '').trim();
    for (const [key, name] of Object.entries(optionNames)) named[name] = labelOf(controls[key]);
    for (const element of document.querySelectorAll('[data-option]')) named[element.dataset.option] = labelOf(element);
    return named;
  }

  /** An operation's label from its option's name: "te-gap" is "TE gap". */
  function operationLabel(name) {
    const words = name.split('-').map((word) => (word.length === 2 ? word.toUpperCase() : word));
    const text = words.join(' ');
    return text[0].toUpperCase() + text.slice(1);
  }

  /**
   * A field for each operation of the engine's option table, named after its option: a box
   * for one without a value, a text field for the others, with the option's help below it.
   */
  function makeOperationFields(rows) {
    const box = $('operations-fields');
    const flags = [];
    for (const row of rows) {
      const input = document.createElement('input');
      input.id = row.name;
      const label = document.createElement('label');
      label.htmlFor = row.name;
      const help = document.createElement('p');
      help.className = 'help';
      help.id = row.name + '-help';
      help.textContent = row.help;
      const error = document.createElement('p');
      error.className = 'error';
      error.id = row.name + '-error';
      error.setAttribute('role', 'alert');
      error.hidden = true;
      input.setAttribute('aria-describedby', help.id + ' ' + error.id);
      if (row.kind === 'flag') {
        flags.push(row.name);
        input.type = 'checkbox';
        label.textContent = operationLabel(row.name);
        const check = document.createElement('div');
        check.className = 'check';
        check.append(input, label);
        box.append(check, help, error);
      } else {
        input.type = 'text';
        input.spellcheck = false;
        input.placeholder = row.valueName;
        label.textContent = operationLabel(row.name) + ' (' + row.valueName + ')';
        box.append(label, input, help, error);
      }
      controls[row.name] = input;
    }
    KestrelState.addShapeOptions(rows.map((row) => row.name), flags);
    checkboxes = Object.fromEntries(KestrelState.switches.map((key) => [key, true]));
    $('operations').hidden = rows.length === 0;
  }

  function start({ formats, spacings, frames, defaults, options, examples }) {
    $('designation-help').textContent = examples.join(', ');
    KestrelState.useEngineDefaults(defaults);
    largestCoordinateFile = defaults.largestCoordinateFile;
    for (const key of ['upstream', 'downstream', 'mach']) controls[key].placeholder = defaults[key];
    for (const spacing of spacings) addOption(controls.s, spacing.name, spacing.description);
    for (const frame of frames) addOption(controls.frame, frame, frame);
    for (const format of formats) {
      addOption(controls.f, format.name, format.name + ' (.' + format.extension + ')');
    }
    takeOptions(options);
    $('placement').hidden = $('placement').querySelector('.option:not([hidden])') === null;
    applyState(KestrelState.parse(location.hash));

    for (const [key, control] of Object.entries(controls)) {
      const changed = () => {
        // A change of the page's own makes an address of its own: what the old one asked for
        // and the page could not do is no longer asked.
        delete addressValues[key];
        unknownParts = [];
        if (key !== 'mean-line') return update();
        // Showing the mean line changes the drawing alone.
        writeFragment(readState());
        drawAll();
      };
      control.addEventListener(control.tagName === 'SELECT' || checkboxes[key] ? 'change' : 'input', changed);
    }
    $('eppler-cases').addEventListener('input', update);
    $('station-file').addEventListener('change', chooseStationFile);
    $('station-file-clear').addEventListener('click', clearStationFile);
    $('coordinate-file').addEventListener('change', () => {
      const [file] = $('coordinate-file').files;
      if (file) takeCoordinateFile(file);
    });
    $('coordinate-file-clear').addEventListener('click', clearCoordinateFile);
    $('controls').addEventListener('submit', (event) => event.preventDefault());
    $('download').addEventListener('click', async () => {
      if (!current) return;
      const name = current.fileName;
      save(await engine.written('file'), name);
    });
    $('download-svg').addEventListener('click', async () => {
      if (!current) return;
      const name = current.svgName;
      save(await engine.written('drawing', controls['mean-line'].checked), name);
    });
    $('download-stl').addEventListener('click', async () => {
      if (!current) return;
      // The solid takes the stem of the section's default names.
      const name = current.svgName.replace(/\.svg$/, '-extruded.stl');
      const extruded = await engine.extrusion(Number($('stl-span').value));
      setError($('stl-error'), extruded.error || '');
      if (extruded.file) save(extruded.file, name);
    });
    $('stl-span').addEventListener('input', () => setError($('stl-error'), ''));
    $('compare-add').addEventListener('click', addToComparison);
    $('copy-table').addEventListener('click', () => copyText(tableText(), 'table copied'));
    $('copy-link').addEventListener('click', () => copyText(location.href, 'link copied'));
    $('table-wrap').addEventListener('scroll', () => {
      tableScrollTop = $('table-wrap').scrollTop;
      showRowsInView();
    }, { passive: true });
    const plot = $('plot');
    plot.addEventListener('pointermove', showPointer);
    plot.addEventListener('keydown', stepPoint);
    takeDrops(plot);
    plotWidth = plot.clientWidth;
    new ResizeObserver(([entry]) => {
      plotWidth = entry.contentRect.width;
      // The scales' type keeps its size on screen: the drawing is laid out again.
      drawAll();
    }).observe(plot);
    window.addEventListener('hashchange', () => {
      if (location.hash === writtenFragment) return;
      applyState(KestrelState.parse(location.hash));
      update();
    });
    update();
  }

  engine = startEngine((ready) => start(ready));
})();
