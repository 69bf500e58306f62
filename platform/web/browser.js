// The browser's side of the web platform (platform/web/browser.h): yields,
// the page that hosts the run (Module.qoHost), and the music over WebAudio.
//
// The page gives each run a host object:
//   frame, drawFrom     a stepped run's last frame and first drawn frame, or null
//   audioContext        the page's AudioContext, or null
//   decodeAudio(name, bytes) -> Promise of an AudioBuffer (the page may keep it)
//   showMessageBox(caption, text, type) -> Promise of the button's id
//   title(text), presented(frame, time), drew(frame)
// and the platform puts on it:
//   beginAt             the running time in ms a run begins at, or 0
//   clocks() -> {audio, demo, latency}: the music's position (the context's
//               current time less the time it was started at, plus the
//               offset it was started from) and the demo's running time at
//               the same moment, and the output latency, in seconds (null
//               while no music plays)
// and on the Module, for the page once the run has ended: qoEndRun().
mergeInto(LibraryManager.library, {
  $QoWeb__deps: ['$GL', '$JSEvents'],
  // For the page, once the run has ended: no more music, and the page's
  // events no longer reach this instance.
  $QoWeb__postset: "Module['qoEndRun'] = function() {" +
                   "  for (var n in QoWeb.tracks) QoWeb.stopTrack(QoWeb.tracks[n]);" +
                   "  QoWeb.tracks = {};" +
                   "  JSEvents.removeAllEventListeners();" +
                   "};",
  $QoWeb: {
    tracks: {},

    host: function() {
      return Module['qoHost'] || {};
    },

    // Runs f as a task of its own, after what already waits (input, paint),
    // without the clamping that nested timers get.
    afterTasks: function(f) {
      var channel = new MessageChannel();
      channel.port1.onmessage = function() {
        channel.port1.close();
        f();
      };
      channel.port2.postMessage(0);
    },

    resume: function(wakeUp, value) {
      if (!ABORT) wakeUp(value);
    },

    // The run's clock in real time: it read clockMs at performance.now()
    // time perfMs (qo_web_clock_real). Null while the clock is virtual.
    clock: null,

    // The performance.now() time of a reading of the run's clock, or null
    // while the clock is virtual.
    perfTime: function(clockMs) {
      var clock = QoWeb.clock;
      return clock ? clock.perfMs + (clockMs - clock.clockMs) : null;
    },

    // A sound output's first second is unsettled in every engine: WebKit's
    // clock stalls then. Until then the context's base latency stands in.
    settled: function(context) {
      return context.currentTime >= 1;
    },

    // Firefox reads an output's latency (for outputLatency, and for the
    // output timestamp) on the page's thread while holding its audio graph's
    // lock; an audio callback that needs that lock meanwhile waits for ever,
    // and so does the page. Seen in a debugger on a busy machine, at the
    // first reading of each page's context. There the base latency stands in.
    outputReadable: function() {
      return !/\bFirefox\//.test(navigator.userAgent);
    },

    // What the context plays is heard this much later, in seconds; read anew
    // at most every two seconds.
    latency: function(context) {
      if (!QoWeb.outputReadable() || !QoWeb.settled(context)) return context.baseLatency || 0;
      var now = performance.now();
      if (!(now - context.qoLatencyAt < 2000)) {
        context.qoLatency = context.outputLatency || context.baseLatency || 0;
        context.qoLatencyAt = now;
      }
      return context.qoLatency;
    },

    // A pair of times for one moment of the music: the context time heard
    // at the performance time. The output timestamp is the precise pair
    // where the browser's is right; where it is not plausible, the
    // context's current time less its latency, heard now.
    heardNow: function(context) {
      var now = performance.now();
      var readable = QoWeb.outputReadable() && QoWeb.settled(context) && context.getOutputTimestamp;
      var stamp = readable ? context.getOutputTimestamp() : null;
      if (QoWeb.plausible(stamp, context, now)) return stamp;
      return {contextTime: context.currentTime - QoWeb.latency(context), performanceTime: now};
    },

    // A stamp tells of a moment already heard: at or before now and before
    // the context's current time, by no more than an output latency can be.
    // Some engines give performance times that run ahead of performance.now()
    // by the context's whole age.
    plausible: function(stamp, context, now) {
      var MAX_LATENCY_MS = 300;
      if (!stamp || !(stamp.performanceTime > 0)) return false;
      var age = now - stamp.performanceTime;
      var contextAge = (context.currentTime - stamp.contextTime) * 1000;
      return age >= -1 && age <= MAX_LATENCY_MS && contextAge >= -1 && contextAge <= MAX_LATENCY_MS;
    },

    // Starts the track once all it needs is there: the decoded music, a
    // real time for the demo's zero, and a context that may make sound.
    startTrack: function(track) {
      var context = track.context;
      if (track.closed || track.source || !track.buffer) return;
      var zero = QoWeb.perfTime(track.zeroClock);
      if (zero === null) return;  // again when the clock goes real
      if (context.state !== 'running') {
        // Started once the browser lets the page make sound (a click, a key).
        if (!track.waiting) {
          track.waiting = function() { QoWeb.startTrack(track); };
          context.addEventListener('statechange', track.waiting);
        }
        return;
      }
      if (track.waiting) context.removeEventListener('statechange', track.waiting);
      track.waiting = null;
      // Scheduled a little ahead; the offset is where the demo's clock will
      // be when that moment is heard, so a late start joins the music where
      // the demo has got to.
      var lead = 0.05;
      var stamp = QoWeb.heardNow(context);
      var when = context.currentTime + lead;
      var heardAt = stamp.performanceTime + (when - stamp.contextTime) * 1000;
      var offset = (heardAt - zero) / 1000;
      if (offset < 0) {
        when -= offset;
        offset = 0;
      }
      if (offset >= track.buffer.duration) return;
      var source = context.createBufferSource();
      source.buffer = track.buffer;
      source.connect(context.destination);
      source.start(when, offset);
      track.source = source;
      track.when = when;
      track.offset = offset;
      QoWeb.watch(track);
    },

    // The music's own position, and the demo's running time, now (seconds).
    position: function(track) {
      return track.context.currentTime - track.when + track.offset;
    },
    demoTime: function(track) {
      return (performance.now() - QoWeb.perfTime(track.zeroClock)) / 1000;
    },

    // Some engines' audio clocks stall for a moment early in a context's
    // life and then jump ahead to catch up (WebKit's, for a few hundred ms):
    // music scheduled by a stalled clock plays off the demo's. A playing
    // track is checked ten times a second, and started again where the demo
    // is when it is off by more than such a clock's jitter; never while the
    // clock stands still.
    watch: function(track) {
      var MAX_GAP_S = 0.08;
      var last = -1;
      if (track.watch) return;
      track.watch = setInterval(function() {
        var now = track.context.currentTime;
        var moving = now !== last;
        last = now;
        if (!track.source || !moving) return;
        var gap = QoWeb.position(track) - QoWeb.latency(track.context) - QoWeb.demoTime(track);
        if (Math.abs(gap) <= MAX_GAP_S) return;
        track.source.stop();
        track.source = null;
        QoWeb.startTrack(track);
      }, 100);
    },

    stopTrack: function(track) {
      if (track.source) track.source.stop();
      track.source = null;
      track.closed = true;
      clearInterval(track.watch);
      if (track.waiting) track.context.removeEventListener('statechange', track.waiting);
      track.waiting = null;
    },
  },

  qo_web_yield__deps: ['$QoWeb'],
  qo_web_yield: function() {
    Asyncify.handleSleep(function(wakeUp) {
      QoWeb.afterTasks(function() { QoWeb.resume(wakeUp); });
    });
  },

  qo_web_wait_for_paint__deps: ['$QoWeb'],
  qo_web_wait_for_paint: function() {
    Asyncify.handleSleep(function(wakeUp) {
      var done = false;
      var timer = 0;
      function painted() {
        if (done) return;
        done = true;
        clearTimeout(timer);
        // Animation-frame callbacks run before the paint: go on after it.
        QoWeb.afterTasks(function() { QoWeb.resume(wakeUp); });
      }
      // A hidden page gets no animation frames, only its (throttled) timers.
      if (document.hidden) {
        timer = setTimeout(painted, 0);
      } else {
        requestAnimationFrame(painted);
        timer = setTimeout(painted, 100);
      }
    });
  },

  qo_web_message_box__deps: ['$QoWeb'],
  qo_web_message_box: function(text, caption, type) {
    return Asyncify.handleSleep(function(wakeUp) {
      var show = QoWeb.host().showMessageBox;
      var question = (type & 15) === 4;  // MB_YESNO
      if (!show) {
        err(UTF8ToString(caption) + ': ' + UTF8ToString(text));
        wakeUp(question ? 6 : 1);
        return;
      }
      Promise.resolve(show(UTF8ToString(caption), UTF8ToString(text), type)).then(function(button) {
        QoWeb.resume(wakeUp, button);
      });
    });
  },

  qo_web_stepped_last_frame__deps: ['$QoWeb'],
  qo_web_stepped_last_frame: function() {
    var frame = QoWeb.host().frame;
    return typeof frame === 'number' && frame >= 0 ? frame : -1;
  },

  qo_web_stepped_first_drawn__deps: ['$QoWeb'],
  qo_web_stepped_first_drawn: function() {
    var first = QoWeb.host().drawFrom;
    return typeof first === 'number' && first >= 0 ? first : -1;
  },

  qo_web_begin_at_ms__deps: ['$QoWeb'],
  qo_web_begin_at_ms: function() {
    var at = QoWeb.host().beginAt;
    return typeof at === 'number' && at > 0 ? at : 0;
  },

  qo_web_clock_real__deps: ['$QoWeb'],
  qo_web_clock_real: function(clockMs, perfMs) {
    QoWeb.clock = {clockMs: clockMs, perfMs: perfMs};
    for (var n in QoWeb.tracks) QoWeb.startTrack(QoWeb.tracks[n]);
  },

  qo_web_set_title__deps: ['$QoWeb'],
  qo_web_set_title: function(title) {
    var host = QoWeb.host();
    if (host.title) host.title(UTF8ToString(title));
  },

  qo_web_presented__deps: ['$QoWeb'],
  qo_web_presented: function(frame) {
    var host = QoWeb.host();
    if (host.presented) host.presented(frame, performance.now());
  },

  qo_web_drew__deps: ['$QoWeb'],
  qo_web_drew: function(frame) {
    if (Module['canvas']) Module['canvas'].dataset.frame = String(frame);
    var host = QoWeb.host();
    if (host.drew) host.drew(frame);
  },

  qo_web_finish_frame__deps: ['$GL'],
  qo_web_finish_frame: function() {
    // WebGL's finish() does not wait here; reading a pixel back does.
    var gl = GL.currentContext && GL.currentContext.GLctx;
    if (gl) gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
  },

  qo_web_show_cursor: function(show) {
    if (Module['canvas']) Module['canvas'].style.cursor = show ? '' : 'none';
  },

  qo_web_music_play__deps: ['$QoWeb'],
  qo_web_music_play: function(path, name, zero) {
    var host = QoWeb.host();
    var context = host.audioContext;
    if (!context) return 266;  // MCIERR_CANNOT_LOAD_DRIVER
    name = UTF8ToString(name);
    if (QoWeb.tracks[name]) QoWeb.stopTrack(QoWeb.tracks[name]);
    var bytes = FS.readFile(UTF8ToString(path));
    var track = {context: context, zeroClock: zero, closed: false, source: null, buffer: null, waiting: null, watch: 0};
    QoWeb.tracks[name] = track;
    var decoded = host.decodeAudio ? host.decodeAudio(name, bytes) : context.decodeAudioData(bytes.buffer);
    Promise.resolve(decoded).then(function(buffer) {
      track.buffer = buffer;
      QoWeb.startTrack(track);
    }, function() {
      // Music the browser cannot decode leaves the run silent.
    });
    // The music's own position, and the demo's running time at the same moment.
    host.clocks = function() {
      if (!track.source) return null;
      return {audio: QoWeb.position(track), demo: QoWeb.demoTime(track), latency: QoWeb.latency(context)};
    };
    return 0;
  },

  qo_web_music_stop__deps: ['$QoWeb'],
  qo_web_music_stop: function(name) {
    var track = QoWeb.tracks[UTF8ToString(name)];
    if (track) QoWeb.stopTrack(track);
    return 0;
  },

  qo_web_music_close__deps: ['$QoWeb'],
  qo_web_music_close: function(name) {
    name = UTF8ToString(name);
    var track = QoWeb.tracks[name];
    if (track) QoWeb.stopTrack(track);
    delete QoWeb.tracks[name];
    return 0;
  },
});
