'use strict';
// The page's worker: runs the engine (the WebAssembly module written before this text) off the
// page's thread, so that typing never waits for a section. It answers each job with one message
// per section, in the job's order; the page ends a worker whose job is no longer wanted.
//
// In:  {job, sections: [{key, files, request}]}, the request as bindings.cpp reads it.
// Out: {ready: true, formats, knownOptions} once, then {job, key, result} for each section, the
//      file and the drawing as bytes handed over, not copied.
/* global createKestrel */
createKestrel().then((engine) => {
  const optionNames = self.kestrelOptionNames || [];
  postMessage({
    ready: true,
    formats: engine.formats(),
    knownOptions: optionNames.filter((name) => engine.knowsOption(name)),
  });

  onmessage = ({ data: { job, sections } }) => {
    for (const { key, files, request } of sections) {
      // The mean line a belongs to the 6-series alone: for any other family it is left out.
      const family = engine.designationFamily(request.designation);
      if (family !== 6) delete request.options['mean-line-a'];
      const result = engine.generate({ ...request, files });
      result.family = family;
      const handedOver = [result.fileBytes, result.svgBytes].filter(Boolean).map((bytes) => bytes.buffer);
      postMessage({ job, key, result }, handedOver);
    }
  };
}, (error) => postMessage({ failed: String(error) }));
