// Runtime functions that SDL's audio and event code call from its inline JavaScript, which the
// linker cannot see: naming them as dependencies of one kept function links them in.
mergeInto(LibraryManager.library, {
  pindrow_sdl_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  pindrow_sdl_runtime: function () {}
});
