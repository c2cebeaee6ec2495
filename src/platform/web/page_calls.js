// What the game's C++ asks of the page: storage, fetch, speech, the live region, the title, the
// audio worklet and the sounds served beside the page. Calls marked 'sync' run on the page's main
// thread while the calling thread waits; 'async' ones are posted there and return at once. Answers
// that come later go back through the exported tinselor_web_* functions: web_main.cpp's for keys
// and focus, the others beside the class that asked (fetch_http_client.cpp, browser_decoder.cpp,
// worker_voice_speech.cpp).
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
  $tinselorLoading__deps: ['$tinselorSay'],
  $tinselorLoading: {
    announce: null,
    over: null,
    begin: function() {
      clearTimeout(tinselorLoading.over);
      if (tinselorLoading.announce !== null) return;
      tinselorLoading.announce = setTimeout(function() { tinselorSay('Loading'); }, 500);
    },
    end: function() {
      tinselorLoading.over = setTimeout(function() {
        clearTimeout(tinselorLoading.announce);
        tinselorLoading.announce = null;
      }, 100);
    },
  },

  tinselor_loading_begin__proxy: 'async',
  tinselor_loading_begin__deps: ['free', '$tinselorLoading'],
  tinselor_loading_begin: function(url) {
    (Module.soundsLoaded || (Module.soundsLoaded = [])).push(UTF8ToString(url));
    _free(url);
    tinselorLoading.begin();
  },

  tinselor_loading_end__proxy: 'async',
  tinselor_loading_end__deps: ['$tinselorLoading'],
  tinselor_loading_end: function() {
    tinselorLoading.end();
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

  // A recording's bytes decoded whole by the browser, resampled to `rate`, as 16-bit interleaved
  // frames in fresh wasm memory: done(address, frames, channels), or done(0, 0, 0) when they could
  // not be decoded.
  $tinselorDecode__deps: ['malloc'],
  $tinselorDecode: function(bytes, rate, done) {
    new OfflineAudioContext(2, 1, rate).decodeAudioData(bytes)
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
        console.warn('tinselor: a recording could not be decoded: ' + e);
        done(0, 0, 0);
      });
  },

  // An MP3's bytes (a song's or a music loop's; a copy the page frees) decoded whole by the browser,
  // resampled to `rate`, as 16-bit interleaved frames. The answer comes back through
  // tinselor_web_music_done.
  tinselor_decode_music__proxy: 'async',
  tinselor_decode_music__deps: ['free', 'tinselor_web_music_done', '$tinselorDecode'],
  tinselor_decode_music: function(id, bytes, length, rate) {
    var song = HEAPU8.slice(bytes, bytes + length).buffer;
    _free(bytes);
    tinselorDecode(song, rate, function(address, frames, channels) {
      _tinselor_web_music_done(id, address, frames, channels);
    });
  },

  // A text for the embedded voice: the voice worker (tinselor-voice.js, started by the first text,
  // which is a load like a sound's) renders it as a WAV file, the browser resamples that to `rate`
  // and the samples go back through tinselor_web_voice_done, frames -1 when the worker could not
  // be started or could not render the text. Module.embeddedVoiceTexts keeps the texts, and
  // Module.startVoiceWorker, where set, makes the worker, for tests.
  tinselor_voice_render__proxy: 'async',
  tinselor_voice_render__deps: ['free', 'tinselor_web_voice_done', '$tinselorDecode', '$tinselorLoading'],
  tinselor_voice_render: function(id, text, wordsPerMinute, rate) {
    var said = UTF8ToString(text);
    _free(text);
    (Module.embeddedVoiceTexts || (Module.embeddedVoiceTexts = [])).push(said);
    var voice = Module.tinselorVoice;
    if (!voice) {
      voice = Module.tinselorVoice = {worker: null, waiting: {}, loading: true};
      var failAll = function(why) {
        console.warn('tinselor: the embedded voice cannot speak: ' + why);
        if (voice.loading) tinselorLoading.end();
        voice.loading = false;
        voice.worker = null;
        for (var waiting in voice.waiting) _tinselor_web_voice_done(Number(waiting), 0, -1);
        voice.waiting = {};
      };
      try {
        voice.worker = Module.startVoiceWorker ? Module.startVoiceWorker() : new Worker('tinselor-voice.js');
      } catch (e) {
        Module.tinselorVoice.waiting[id] = true;
        return failAll(e);
      }
      tinselorLoading.begin();
      voice.worker.onerror = function(event) { failAll(event.message || 'the worker failed'); };
      voice.worker.onmessage = function(event) {
        if (voice.loading) tinselorLoading.end();
        voice.loading = false;
        var answer = event.data;
        delete voice.waiting[answer.id];
        if (!answer.wav) return _tinselor_web_voice_done(answer.id, 0, -1);
        tinselorDecode(answer.wav, rate, function(address, frames) {
          _tinselor_web_voice_done(answer.id, address, address ? frames : -1);
        });
      };
    }
    if (!voice.worker) return _tinselor_web_voice_done(id, 0, -1);
    voice.waiting[id] = true;
    voice.worker.postMessage({id: id, text: said, wordsPerMinute: wordsPerMinute});
  },
});
