'use strict';
// The page: reads the controls, asks the engine (WebAssembly) for the section and its file,
// draws it, tabulates it and offers the file, the SVG and a link that reproduces it.
(() => {
  const $ = (id) => document.getElementById(id);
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
  };
  const svgNamespace = 'http://www.w3.org/2000/svg';
  // Points are marked when neighbours along the chord stand at least this far apart on screen.
  const markerSpacingPixels = 6;

  let engine = null;
  let drawingChord = 0;    // the chord's length in the drawing's units, from the engine
  let stationFile = null;  // {name, bytes} of the chosen station file, or null
  let current = null;      // the last section drawn: {fileBytes, fileName, svg, svgName, ...}
  let writtenFragment = '';
  let outlinePoints = [];  // [[xText, yText], ...] of the drawn outline, in its order
  let focusIndex = -1;

  // ----- Controls and state

  function readState() {
    const state = {};
    for (const [key, control] of Object.entries(controls)) {
      state[key] = key === 'redistribution' ? (control.checked ? 'yes' : 'no') : control.value;
    }
    return state;
  }

  function applyState(state) {
    for (const [key, control] of Object.entries(controls)) {
      if (key === 'redistribution') {
        control.checked = state.redistribution !== 'no';
      } else if (control.tagName === 'SELECT') {
        const known = [...control.options].some((option) => option.value === state[key]);
        control.value = known ? state[key] : KestrelState.defaults[key];
      } else {
        control.value = state[key];
      }
    }
  }

  function showFormatOptions(format) {
    $('ises-options').hidden = format !== 'ises';
    $('eppler-options').hidden = format !== 'eppler';
  }

  function setError(element, message) {
    element.textContent = message || '';
    element.hidden = !message;
  }

  // ----- The engine call and what it gives

  function update() {
    const state = readState();
    showFormatOptions(state.f);
    writeFragment(state);

    const check = engine.checkDesignation(state.designation);
    controls.designation.setAttribute('aria-invalid', check.ok ? 'false' : 'true');
    setError($('designation-error'), check.ok ? '' : check.error);
    // The mean line a belongs to the 6-series alone.
    controls.a.disabled = !(check.ok && check.family === 6);
    if (!check.ok) {
      setStale();
      setError($('run-error'), '');
      return;
    }

    const usesFile = stationFile !== null;
    controls.n.disabled = usesFile;
    controls.s.disabled = usesFile;
    const result = engine.generate({
      designation: state.designation,
      points: state.n,
      spacing: state.s,
      stationFile: usesFile ? stationFile.bytes : null,
      stationFileName: usesFile ? stationFile.name : '',
      redistribution: state.redistribution === 'yes',
      frame: state.frame,
      a: controls.a.disabled ? '' : state.a,
      format: state.f,
      upstream: state.upstream,
      downstream: state.downstream,
      mach: state.mach,
      epplerCases: $('eppler-cases').value,
    });
    if (result.error) {
      setStale();
      setError($('run-error'), result.error);
      return;
    }
    setError($('run-error'), '');
    current = result;
    draw(result);
    tabulate(result.table);
    $('file-name').textContent = result.fileName;
    $('download').disabled = false;
    $('download-svg').disabled = false;
  }

  function setStale() {
    $('plot').classList.add('stale');
    $('download').disabled = true;
    $('download-svg').disabled = true;
  }

  function writeFragment(state) {
    const fragment = KestrelState.format(state);
    if (fragment !== location.hash) {
      writtenFragment = fragment;
      history.replaceState(null, '', fragment);
    }
  }

  // ----- The drawing

  function draw(result) {
    const plot = $('plot');
    plot.classList.remove('stale');
    plot.innerHTML = result.svg.replace(/^<\?xml[^>]*>\s*/, '');
    plot.setAttribute('aria-label', 'Drawing of ' + result.title);
    const outline = plot.querySelector('#outline');
    outlinePoints = outline.getAttribute('points').trim().split(/\s+/).map((pair) => pair.split(','));
    focusIndex = -1;
    markPoints();
    $('readout').textContent = result.title + ': ' + result.pointsPerSurface + ' points per surface';
  }

  /** Marks every point of the outline when they are few enough to be told apart. */
  function markPoints() {
    const plot = $('plot');
    const outline = plot.querySelector('#outline');
    if (!outline) return;
    plot.querySelectorAll('.marker').forEach((marker) => marker.remove());
    const chordPixels = plot.getBoundingClientRect().width * drawingChord / plot.querySelector('svg').viewBox.baseVal.width;
    const perSurface = (outlinePoints.length + 1) / 2;
    if (chordPixels / perSurface < markerSpacingPixels) return;
    const group = outline.parentNode;
    // Smaller dots where the points stand close, so that the outline still shows between them.
    const radius = Math.min(2.2, chordPixels / perSurface / 4) / chordPixels;
    const fragment = document.createDocumentFragment();
    for (const [x, y] of outlinePoints) {
      const marker = document.createElementNS(svgNamespace, 'circle');
      marker.setAttribute('class', 'marker');
      marker.setAttribute('cx', x);
      marker.setAttribute('cy', y);
      marker.setAttribute('r', String(radius));
      fragment.append(marker);
    }
    group.append(fragment);
  }

  /** The chord coordinates under the pointer, from the drawing's own transform. */
  function showPointer(event) {
    const outline = $('plot').querySelector('#outline');
    if (!outline) return;
    const svg = outline.ownerSVGElement;
    const point = svg.createSVGPoint();
    point.x = event.clientX;
    point.y = event.clientY;
    const chord = point.matrixTransform(outline.getScreenCTM().inverse());
    $('readout').textContent = 'x/c ' + chord.x.toFixed(4) + ', y/c ' + chord.y.toFixed(4);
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
    const width = $('plot').getBoundingClientRect().width * drawingChord / outline.ownerSVGElement.viewBox.baseVal.width;
    ring.setAttribute('cx', x);
    ring.setAttribute('cy', y);
    ring.setAttribute('r', String(6 / width));
    ring.setAttribute('stroke-width', String(2 / width));
    const perSurface = (outlinePoints.length + 1) / 2;
    const surface = focusIndex < perSurface - 1 ? 'upper' : focusIndex === perSurface - 1 ? 'leading edge' : 'lower';
    $('readout').textContent = 'point ' + (focusIndex + 1) + ' of ' + outlinePoints.length + ' (' + surface + '): x/c ' + x + ', y/c ' + y;
  }

  // ----- The table

  function tabulate(table) {
    const rows = table.split('\n').filter((line) => line !== '');
    let html = '';
    rows.forEach((line, index) => {
      html += '<tr><td>' + (index + 1) + '</td><td>' + line.split('\t').join('</td><td>') + '</td></tr>';
    });
    document.querySelector('#table tbody').innerHTML = html;
  }

  function tableText() {
    const head = [...document.querySelectorAll('#table thead th')].map((cell) => cell.textContent);
    return head.slice(1).join('\t') + '\n' + (current ? current.table : '');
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

  function save(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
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

  // ----- Start

  function addOption(select, value, text) {
    const option = document.createElement('option');
    option.value = value;
    option.textContent = text;
    select.append(option);
  }

  function start(module) {
    engine = module;
    const standard = engine.defaults();
    KestrelState.useEngineDefaults(standard);
    drawingChord = standard.drawingChord;
    for (const key of ['upstream', 'downstream', 'mach']) controls[key].placeholder = standard[key];
    for (const spacing of engine.spacings()) addOption(controls.s, spacing.name, spacing.description);
    for (const frame of engine.frames()) addOption(controls.frame, frame, frame);
    for (const format of engine.formats()) {
      addOption(controls.f, format.name, format.name + ' (.' + format.extension + ')');
    }
    applyState(KestrelState.parse(location.hash));

    for (const control of Object.values(controls)) {
      control.addEventListener(control.tagName === 'SELECT' || control.type === 'checkbox' ? 'change' : 'input', update);
    }
    $('eppler-cases').addEventListener('input', update);
    $('station-file').addEventListener('change', chooseStationFile);
    $('station-file-clear').addEventListener('click', clearStationFile);
    $('controls').addEventListener('submit', (event) => event.preventDefault());
    $('download').addEventListener('click', () => current && save(current.fileBytes, current.fileName, 'application/octet-stream'));
    $('download-svg').addEventListener('click', () => current && save(current.svg, current.svgName, 'image/svg+xml'));
    $('copy-table').addEventListener('click', () => copyText(tableText(), 'table copied'));
    $('copy-link').addEventListener('click', () => copyText(location.href, 'link copied'));
    const plot = $('plot');
    plot.addEventListener('pointermove', showPointer);
    plot.addEventListener('keydown', stepPoint);
    new ResizeObserver(() => markPoints()).observe(plot);
    window.addEventListener('hashchange', () => {
      if (location.hash === writtenFragment) return;
      applyState(KestrelState.parse(location.hash));
      update();
    });
    update();
    document.body.dataset.ready = 'true';
  }

  createKestrel().then(start, (error) => {
    setError($('run-error'), 'The engine could not be started: ' + error);
  });
})();
