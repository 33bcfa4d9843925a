// The page around the game: storage in the browser (IndexedDB, behind the game's own file
// names), the frame on the canvas, the sound through Web Audio, replays to download and to
// watch, and plain messages when something the game needs is missing.
'use strict';

const params = new URLSearchParams(location.search);
const statusLine = document.getElementById('status');
const messages = document.getElementById('messages');
const canvas = document.getElementById('canvas');
const pressNote = document.getElementById('press');
const debugText = document.getElementById('debug');
const SAVE = '/save';
const GAME = '/game';
// The player's files live in the browser's storage; the game finds them under its own names.
const PLAYER_FILES = ['config.dat', 'score.dat', 'spellprac.dat'];
const PLAYER_FOLDERS = ['replay', 'snapshot'];
const WATCH_FILE = SAVE + '/watch.rpy';

function say(text, kind) {
  const p = document.createElement('p');
  p.textContent = text;
  if (kind) p.className = kind;
  messages.appendChild(p);
}

function setStatus(text) { statusLine.textContent = text; }

// ---- the frame ----

// 2D putImageData (the default; README, "The game in a web browser", says why) or a WebGL
// texture upload (?blit=gl).
const blit = (function () {
  if (params.get('blit') === 'gl') {
    const gl = canvas.getContext('webgl', { alpha: false, antialias: false, preserveDrawingBuffer: true });
    if (gl) return glBlit(gl);
    say('WebGL is not available here; the frame is drawn with the 2D canvas.', 'note');
  }
  const ctx = canvas.getContext('2d', { alpha: false });
  const image = ctx.createImageData(640, 480);
  return function (ptr, w, h) {
    image.data.set(Module.HEAPU8.subarray(ptr, ptr + w * h * 4));
    ctx.putImageData(image, 0, 0);
  };
})();

function glBlit(gl) {
  const vs = 'attribute vec2 p; varying vec2 uv; void main() { uv = vec2(p.x * .5 + .5, .5 - p.y * .5); gl_Position = vec4(p, 0., 1.); }';
  const fs = 'precision mediump float; varying vec2 uv; uniform sampler2D t; void main() { gl_FragColor = texture2D(t, uv); }';
  const prog = gl.createProgram();
  for (const [type, src] of [[gl.VERTEX_SHADER, vs], [gl.FRAGMENT_SHADER, fs]]) {
    const s = gl.createShader(type);
    gl.shaderSource(s, src);
    gl.compileShader(s);
    gl.attachShader(prog, s);
  }
  gl.linkProgram(prog);
  gl.useProgram(prog);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0);
  gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  for (const k of [gl.TEXTURE_MIN_FILTER, gl.TEXTURE_MAG_FILTER]) gl.texParameteri(gl.TEXTURE_2D, k, gl.NEAREST);
  for (const k of [gl.TEXTURE_WRAP_S, gl.TEXTURE_WRAP_T]) gl.texParameteri(gl.TEXTURE_2D, k, gl.CLAMP_TO_EDGE);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 640, 480, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
  gl.viewport(0, 0, 640, 480);
  return function (ptr, w, h) {
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, Module.HEAPU8.subarray(ptr, ptr + w * h * 4));
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  };
}

// Time spent putting frames on the canvas, for the README's comparison (window.tgBlitStats).
const blitStats = { frames: 0, ms: 0 };
window.tgBlitStats = blitStats;

// ---- sound ----

let audio = null;
let audioStarted = false;
(function makeAudio() {
  const AC = window.AudioContext || window.webkitAudioContext;
  if (!AC || params.get('audio') === '0') {
    if (!AC) say('This browser has no Web Audio: the game plays without sound.');
    return;
  }
  try {
    audio = new AC({ sampleRate: 44100 });
  } catch (e) {
    say('Web Audio could not start (' + e.message + '): the game plays without sound.');
    audio = null;
    return;
  }
  const frames = 2048;
  const node = audio.createScriptProcessor(frames, 0, 2);
  let left = 0, right = 0;
  node.onaudioprocess = function (ev) {
    if (!Module.calledRun || !Module._tg_audio_fill) return;
    if (!left) {
      left = Module._malloc(frames * 4);
      right = Module._malloc(frames * 4);
    }
    const n = ev.outputBuffer.length;
    Module._tg_audio_fill(left, right, n);
    const l = Module.HEAPF32.subarray(left >> 2, (left >> 2) + n);
    ev.outputBuffer.getChannelData(0).set(l);
    ev.outputBuffer.getChannelData(1).set(Module.HEAPF32.subarray(right >> 2, (right >> 2) + n));
    // The loudest sample of the last buffer, for the browser test (is anything heard?).
    let peak = 0;
    for (let i = 0; i < n; i++) peak = Math.max(peak, Math.abs(l[i]));
    window.tgAudioPeak = peak;
  };
  node.connect(audio.destination);
  pressNote.hidden = false;
  // Browsers start sound only after the player did something on the page.
  const start = function () {
    if (audioStarted) return;
    audio.resume().then(function () {
      audioStarted = true;
      pressNote.hidden = true;
    });
  };
  window.addEventListener('keydown', start);
  window.addEventListener('pointerdown', start);
  // A hidden tab stops the game; its sound stops with it.
  document.addEventListener('visibilitychange', function () {
    if (!audioStarted) return;
    if (document.hidden) audio.suspend(); else audio.resume();
  });
})();

// ---- storage ----

let storageOk = true;
let syncing = false, syncAgain = false;

function syncStorage() {
  if (!storageOk) return;
  if (syncing) { syncAgain = true; return; }
  syncing = true;
  FS.syncfs(false, function (err) {
    syncing = false;
    if (err) {
      storageOk = false;
      say('The browser would not store your files (' + (err.message || err.name || err) +
          '; storage may be full or refused). What you saved stays here until this page ' +
          'closes: download your replays below to keep them.');
    }
    listReplays();
    if (syncAgain) { syncAgain = false; syncStorage(); }
  });
}

function exists(path) {
  try { FS.stat(path); return true; } catch (e) { return false; }
}

function mountStorage() {
  FS.mkdir(SAVE);
  FS.mount(IDBFS, {}, SAVE);
  addRunDependency('storage');
  FS.syncfs(true, function (err) {
    if (err) {
      storageOk = false;
      say('The browser refused storage for this page (' + (err.message || err) + '): settings, ' +
          'scores and replays last only until the page closes.');
    }
    for (const d of PLAYER_FOLDERS) if (!exists(SAVE + '/' + d)) FS.mkdir(SAVE + '/' + d);
    // The game works in /game beside its data; its own files are links into the storage.
    for (const f of PLAYER_FILES.concat(PLAYER_FOLDERS)) FS.symlink(SAVE + '/' + f, GAME + '/' + f);
    FS.chdir(GAME);
    removeRunDependency('storage');
  });
}

// ---- replays ----

function download(name, bytes) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
}

function listReplays() {
  const list = document.getElementById('replays');
  list.textContent = '';
  let names = [];
  try { names = FS.readdir(SAVE + '/replay').filter(function (n) { return /\.rpy$/.test(n); }).sort(); } catch (e) {}
  if (names.length === 0) {
    const li = document.createElement('li');
    li.textContent = 'No replay saved yet.';
    list.appendChild(li);
  }
  for (const name of names) {
    const li = document.createElement('li');
    li.textContent = name;
    const b = document.createElement('button');
    b.textContent = 'Download';
    b.dataset.replay = name;
    b.onclick = function () { download(name, FS.readFile(SAVE + '/replay/' + name)); };
    li.appendChild(b);
    list.appendChild(li);
  }
}

document.getElementById('load-replay').addEventListener('change', function (ev) {
  const file = ev.target.files[0];
  if (!file) return;
  file.arrayBuffer().then(function (buf) {
    FS.writeFile(WATCH_FILE + '.tmp', new Uint8Array(buf));
    FS.rename(WATCH_FILE + '.tmp', WATCH_FILE);
    // The page starts again watching it (other settings of the address are kept).
    const q = new URLSearchParams(location.search);
    q.delete('args');
    q.set('watch', '1');
    FS.syncfs(false, function () { location.search = '?' + q.toString(); });
  });
});

// ---- the game ----

function fail(text) {
  say(text);
  setStatus('Stopped.');
}

if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
  fail('This browser cannot run WebAssembly, which the game needs. A current Firefox, Chromium ' +
       'or Safari can.');
} else {
  window.Module = {
    canvas: canvas,
    preRun: [mountStorage],
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    setStatus: function (t) { if (t) setStatus(t); },
    onAbort: function (what) {
      fail('The game stopped: ' + what + '. If the data did not load, reload the page.');
    },
    tgPresent: function (ptr, w, h) {
      const t0 = performance.now();
      blit(ptr, w, h);
      blitStats.ms += performance.now() - t0;
      blitStats.frames++;
    },
    tgDebugText: function (t) { debugText.textContent = t; },
    tgAudioReady: function () { return audio ? 1 : 0; },
    tgDecodeMusic: function (bytes, id) {
      audio.decodeAudioData(bytes.buffer).then(function (buf) {
        const n = buf.length;
        const ptr = Module._malloc(n * 4);
        if (!ptr) { Module._tg_music_decoded(id, 0, 0); return; }
        const l = buf.getChannelData(0), r = buf.getChannelData(buf.numberOfChannels > 1 ? 1 : 0);
        const out = Module.HEAP16.subarray(ptr >> 1, (ptr >> 1) + n * 2);
        for (let i = 0; i < n; i++) {
          out[i * 2] = Math.max(-32768, Math.min(32767, Math.round(l[i] * 32768)));
          out[i * 2 + 1] = Math.max(-32768, Math.min(32767, Math.round(r[i] * 32768)));
        }
        Module._tg_music_decoded(id, ptr, n);
      }, function () { Module._tg_music_decoded(id, 0, 0); });
    },
    tgSyncStorage: syncStorage,
    tgEnded: function (status) {
      window.tgEndedStatus = status;
      setStatus(params.has('watch') ? 'The replay is over. ' : 'The game has ended. ');
      const a = document.createElement('a');
      a.href = location.pathname;
      a.textContent = 'Play again';
      statusLine.appendChild(a);
    },
    onRuntimeInitialized: function () {
      setStatus('');
      listReplays();
      const args = [];
      if (params.has('watch')) args.push('--replay', WATCH_FILE);
      // ?args=... gives the game command-line options, separated by spaces.
      if (params.has('args')) args.push.apply(args, params.get('args').split(' ').filter(Boolean));
      if (params.has('stopat')) Module._tg_stop_at(parseInt(params.get('stopat'), 10));
      if (params.has('virtualclock')) Module._tg_virtual_clock();
      window.tgStartedAt = performance.now();
      canvas.focus();
      Module.callMain(args);
    },
  };
  const script = document.createElement('script');
  script.src = 'tidegate.js';
  script.onerror = function () {
    fail('The game could not be loaded (tidegate.js). Check the connection and reload the page.');
  };
  document.body.appendChild(script);
}
