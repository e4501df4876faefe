'use strict';
// The page's worker: runs the engine (the WebAssembly module written before this text) off the
// page's thread, so that typing never waits for a section. It answers each job with one message
// per section, in the job's order; the page ends a worker whose job is no longer wanted.
//
// In:  {job, sections: [{key, files, request}]}, the request as bindings.cpp reads it; or
//      {write: 'file'} or {write: 'drawing', meanLine} for the file or the SVG of the last
//      section whose file was asked for, written only when it is downloaded;
//      {extrusion: true, span} for its STL extruded by the span.
// Out: {ready: true, formats, spacings, frames, defaults, options, examples} once, then {job, key,
//      result} for each section, or {written: Blob}, or {extrusion: {file} or {error}}.
/* global createKestrel */
createKestrel().then((engine) => {
  postMessage({
    ready: true,
    formats: engine.formats(),
    spacings: engine.spacings(),
    frames: engine.frames(),
    defaults: engine.defaults(),
    options: engine.options(),
    examples: engine.examples(),
  });

  onmessage = ({ data: { job, sections, write, meanLine, extrusion, span } }) => {
    if (extrusion) {
      postMessage({ extrusion: engine.lastExtrusion(span) });
      return;
    }
    if (write) {
      postMessage({ written: write === 'file' ? engine.lastFile() : engine.lastDrawing(meanLine) });
      return;
    }
    for (const { key, files, request } of sections) {
      // The mean line a belongs to the 6-series alone: for any other family it is left out.
      const family = engine.designationFamily(request.designation);
      if (family !== 6) delete request.options[self.kestrelMeanLineA];
      const result = engine.generate({ ...request, files });
      result.family = family;
      postMessage({ job, key, result });
    }
  };
}, (error) => postMessage({ failed: String(error) }));
