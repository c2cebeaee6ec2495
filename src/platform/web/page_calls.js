// What the game's C++ asks of the page: storage, fetch, speech, the live region, the title, the
// audio worklet and the sounds served beside the page. Calls marked 'sync' run on the page's main
// thread while the calling thread waits; 'async' ones are posted there and return at once. Answers
// that come later go back through the exported tinselor_web_* functions of web_exports.cpp.
mergeInto(LibraryManager.library, {
  // One byte per character: localStorage keeps strings, and every byte value 0-255 is a character
  // that survives storing as it is.
  $tinselorBytesToString: function(address, length) {
    var text = '';
    for (var i = 0; i < length; i += 8192) {
      text += String.fromCharCode.apply(null, HEAPU8.subarray(address + i, address + Math.min(length, i + 8192)));
    }
    return text;
  },
  // A copy of the text's bytes in fresh wasm memory, its length stored at `lengthAddress`.
  $tinselorStringToBytes__deps: ['malloc'],
  $tinselorStringToBytes: function(text, lengthAddress) {
    var address = _malloc(text.length + 1);
    for (var i = 0; i < text.length; ++i) HEAPU8[address + i] = text.charCodeAt(i) & 255;
    HEAP32[lengthAddress >> 2] = text.length;
    return address;
  },

  // Every text goes to the live region in a task of its own: texts set in one task are one
  // change to the page, and a screen reader would read only the last. The region is emptied
  // first, so the same text twice is read twice. The tests read Module.spokenTexts.
  $tinselorSay: function(text) {
    (Module.spokenTexts || (Module.spokenTexts = [])).push(text);
    if (typeof document !== 'object') return;
    var waiting = Module.tinselorLiveQueue || (Module.tinselorLiveQueue = []);
    waiting.push(text);
    if (waiting.length > 1) return;
    var showNext = function() {
      var live = document.getElementById('live');
      if (live) {
        live.textContent = '';
        live.textContent = waiting[0];
      }
      waiting.shift();
      if (waiting.length > 0) setTimeout(showNext, 0);
    };
    showNext();
  },

  tinselor_storage_get__proxy: 'sync',
  tinselor_storage_get__deps: ['$tinselorStringToBytes'],
  tinselor_storage_get: function(key, lengthAddress) {
    var value = null;
    try {
      value = localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      HEAP32[lengthAddress >> 2] = -2;
      return 0;
    }
    if (value === null) {
      HEAP32[lengthAddress >> 2] = -1;
      return 0;
    }
    return tinselorStringToBytes(value, lengthAddress);
  },

  tinselor_storage_set__proxy: 'sync',
  tinselor_storage_set__deps: ['$tinselorBytesToString'],
  tinselor_storage_set: function(key, address, length) {
    try {
      localStorage.setItem(UTF8ToString(key), tinselorBytesToString(address, length));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  tinselor_storage_remove__proxy: 'sync',
  tinselor_storage_remove: function(key) {
    try {
      localStorage.removeItem(UTF8ToString(key));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  tinselor_storage_has_prefix__proxy: 'sync',
  tinselor_storage_has_prefix: function(prefix) {
    var wanted = UTF8ToString(prefix);
    try {
      for (var i = 0; i < localStorage.length; ++i) {
        var key = localStorage.key(i);
        if (key !== null && key.startsWith(wanted)) return 1;
      }
    } catch (e) {
    }
    return 0;
  },

  // Where the page came from ("http://host:port"), for the game's service when none is set.
  tinselor_page_origin__proxy: 'sync',
  tinselor_page_origin__deps: ['malloc'],
  tinselor_page_origin: function() {
    var origin = (typeof location === 'object' && location.origin) ? location.origin : '';
    var length = lengthBytesUTF8(origin) + 1;
    var address = _malloc(length);
    stringToUTF8(origin, address, length);
    return address;
  },

  tinselor_http_start__proxy: 'async',
  tinselor_http_start__deps: ['malloc', 'free', 'tinselor_web_http_done'],
  tinselor_http_start: function(id, url) {
    var address = UTF8ToString(url);
    _free(url);
    var abort = new AbortController();
    var timer = setTimeout(function() { abort.abort(); }, 60000);
    var calls = Module.tinselorHttpCalls || (Module.tinselorHttpCalls = {});
    calls[id] = abort;
    var finish = function(status, body) {
      clearTimeout(timer);
      if (!(id in calls)) return;
      delete calls[id];
      var bytes = new TextEncoder().encode(body);
      var at = _malloc(bytes.length + 1);
      HEAPU8.set(bytes, at);
      _tinselor_web_http_done(id, status, at, bytes.length);
    };
    fetch(address, {redirect: 'error', cache: 'no-store', signal: abort.signal})
      .then(function(response) {
        return response.text().then(function(body) { finish(response.ok ? 1 : 0, response.ok ? body : ''); });
      })
      .catch(function() { finish(-1, ''); });
  },

  tinselor_http_abandon__proxy: 'async',
  tinselor_http_abandon: function(id) {
    var calls = Module.tinselorHttpCalls || {};
    if (id in calls) {
      var abort = calls[id];
      delete calls[id];
      abort.abort();
    }
  },

  tinselor_speak__proxy: 'async',
  tinselor_speak__deps: ['free', '$tinselorSay'],
  // The browser's own voice takes the texts too when the player chose it (Module.browserVoiceTexts
  // keeps them, for the tests); it speaks where the browser has voices.
  tinselor_speak: function(text, interrupt, browserVoice, volume, rate) {
    var said = UTF8ToString(text);
    _free(text);
    tinselorSay(said);
    if (!browserVoice) return;
    (Module.browserVoiceTexts || (Module.browserVoiceTexts = [])).push(said);
    if (typeof speechSynthesis === 'object' && speechSynthesis.getVoices().length > 0) {
      if (interrupt) speechSynthesis.cancel();
      var utterance = new SpeechSynthesisUtterance(said);
      utterance.volume = volume;
      utterance.rate = rate;
      speechSynthesis.speak(utterance);
    }
  },

  tinselor_silence__proxy: 'async',
  tinselor_silence: function() {
    if (typeof speechSynthesis === 'object') speechSynthesis.cancel();
  },

  tinselor_show_window__proxy: 'async',
  tinselor_show_window__deps: ['free'],
  tinselor_show_window: function(title, labels) {
    document.title = UTF8ToString(title);
    var block = document.getElementById('labels');
    if (block) block.textContent = UTF8ToString(labels);
    _free(title);
    _free(labels);
  },

  tinselor_console_warn__proxy: 'async',
  tinselor_console_warn__deps: ['free'],
  tinselor_console_warn: function(text) {
    console.warn('tinselor: ' + UTF8ToString(text));
    _free(text);
  },

  // Loads that keep the game waiting longer than half a second are announced, once: loads that
  // follow each other closely (a game's sounds, fetched at its start) count as one.
  tinselor_loading_begin__proxy: 'async',
  tinselor_loading_begin__deps: ['free', '$tinselorSay'],
  tinselor_loading_begin: function(url) {
    (Module.soundsLoaded || (Module.soundsLoaded = [])).push(UTF8ToString(url));
    _free(url);
    var loading = Module.tinselorLoading || (Module.tinselorLoading = {announce: null, over: null});
    clearTimeout(loading.over);
    if (loading.announce !== null) return;
    loading.announce = setTimeout(function() { tinselorSay('Loading'); }, 500);
  },

  tinselor_loading_end__proxy: 'async',
  tinselor_loading_end: function() {
    var loading = Module.tinselorLoading;
    loading.over = setTimeout(function() {
      clearTimeout(loading.announce);
      loading.announce = null;
    }, 100);
  },

  // Hands the ring to the page's audio worklet; false when the page has no audio for us.
  tinselor_audio_connect__proxy: 'sync',
  tinselor_audio_connect: function(address, frames, rate) {
    if (typeof Module.tinselorAudio !== 'function') return 0;
    try {
      return Module.tinselorAudio({buffer: wasmMemory.buffer, address: address, frames: frames, sampleRate: rate}) ? 1 : 0;
    } catch (e) {
      console.warn('tinselor: the audio worklet could not be started: ' + e);
      return 0;
    }
  },

  // A file of the served sound folder, fetched on the calling worker, which waits for it: the
  // game loads a sound when it first plays it. Its length, or -1 when the file could not be had
  // (-status for an HTTP error), goes to `lengthAddress`.
  tinselor_fetch_sound__deps: ['malloc'],
  tinselor_fetch_sound: function(url, lengthAddress) {
    var request = new XMLHttpRequest();
    try {
      request.open('GET', UTF8ToString(url), false);
      request.responseType = 'arraybuffer';
      request.send(null);
    } catch (e) {
      HEAP32[lengthAddress >> 2] = -1;
      return 0;
    }
    if (request.status !== 200 || !request.response) {
      HEAP32[lengthAddress >> 2] = -Math.max(1, request.status);
      return 0;
    }
    var bytes = new Uint8Array(request.response);
    var address = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, address);
    HEAP32[lengthAddress >> 2] = bytes.length;
    return address;
  },

  // A music loop served as MP3 became the recording the game asked for; the tests read
  // Module.musicLoaded.
  tinselor_music_loaded__proxy: 'async',
  tinselor_music_loaded__deps: ['free'],
  tinselor_music_loaded: function(url, frames, rate, channels) {
    (Module.musicLoaded || (Module.musicLoaded = [])).push({url: UTF8ToString(url), frames: frames, rate: rate, channels: channels});
    _free(url);
  },

  // An MP3's bytes (a copy the page frees) decoded whole by the browser, resampled to `rate`, as
  // 16-bit interleaved frames. The answer comes back through tinselor_web_music_done.
  tinselor_decode_music__proxy: 'async',
  tinselor_decode_music__deps: ['malloc', 'free', 'tinselor_web_music_done'],
  tinselor_decode_music: function(id, bytes, length, rate) {
    var done = function(address, frames, channels) { _tinselor_web_music_done(id, address, frames, channels); };
    var song = HEAPU8.slice(bytes, bytes + length).buffer;
    _free(bytes);
    new OfflineAudioContext(2, 1, rate).decodeAudioData(song)
      .then(function(decoded) {
        var channels = Math.min(2, decoded.numberOfChannels);
        var frames = decoded.length;
        var address = _malloc(frames * channels * 2 + 2);
        for (var c = 0; c < channels; ++c) {
          var data = decoded.getChannelData(c);
          for (var i = 0; i < frames; ++i) {
            var s = Math.max(-1, Math.min(1, data[i]));
            HEAP16[(address >> 1) + i * channels + c] = s < 0 ? s * 32768 : s * 32767;
          }
        }
        done(address, frames, channels);
      })
      .catch(function(e) {
        console.warn('tinselor: a song could not be decoded: ' + e);
        done(0, 0, 0);
      });
  },
});
