// What the page modules use that some browsers lack (Safari has no requestIdleCallback): the
// nearest each has, before the modules run.
'use strict';
if (!window.requestIdleCallback) {
  window.requestIdleCallback = function (callback) {
    return setTimeout(function () {
      callback({ didTimeout: true, timeRemaining: function () { return 0; } });
    }, 1);
  };
  window.cancelIdleCallback = clearTimeout;
}
