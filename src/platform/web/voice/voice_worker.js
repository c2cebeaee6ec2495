// The worker's side of the page's requests: {id, text, wordsPerMinute} in, {id, wav} out, `wav`
// being the rendered text as a WAV file (null when it could not be rendered), which the page has
// the browser decode to the mixer's rate. Requests that come while the voice data still loads
// wait for it.
var tinselorVoiceWaiting = [];

function tinselorVoiceWav(address, count, rate) {
  var wav = new ArrayBuffer(44 + count * 2);
  var header = new DataView(wav);
  var text = function(at, letters) {
    for (var i = 0; i < letters.length; ++i) header.setUint8(at + i, letters.charCodeAt(i));
  };
  text(0, 'RIFF');
  header.setUint32(4, 36 + count * 2, true);
  text(8, 'WAVEfmt ');
  header.setUint32(16, 16, true);
  header.setUint16(20, 1, true);  // PCM
  header.setUint16(22, 1, true);  // mono
  header.setUint32(24, rate, true);
  header.setUint32(28, rate * 2, true);
  header.setUint16(32, 2, true);
  header.setUint16(34, 16, true);
  text(36, 'data');
  header.setUint32(40, count * 2, true);
  new Int16Array(wav, 44).set(HEAP16.subarray(address >> 1, (address >> 1) + count));
  return wav;
}

function tinselorVoiceAnswer(request) {
  var wav = null;
  var rate = _tinselor_voice_start();
  var text = allocateUTF8(request.text);
  var count = _malloc(4);
  var samples = _tinselor_voice_render(text, request.wordsPerMinute, count);
  if (rate > 0 && HEAP32[count >> 2] >= 0) wav = tinselorVoiceWav(samples, HEAP32[count >> 2], rate);
  _free(samples);
  _free(count);
  _free(text);
  postMessage({id: request.id, wav: wav}, wav ? [wav] : []);
}

self.onmessage = function(event) {
  if (runtimeInitialized) tinselorVoiceAnswer(event.data);
  else tinselorVoiceWaiting.push(event.data);
};

Module.onRuntimeInitialized = function() {
  while (tinselorVoiceWaiting.length > 0) tinselorVoiceAnswer(tinselorVoiceWaiting.shift());
};
