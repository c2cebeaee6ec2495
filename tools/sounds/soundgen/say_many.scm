;; Says many texts in one Festival process, each into its own WAV file, exactly as text2wave would
;; say it alone: loading the voice costs ten times as much as saying a prompt.
;; Loaded by speech.py, which then calls (tinselor_say "text file" "wav file") for each text.

(load (path-append datadir "init.scm"))
(gc-status nil)

(defvar tinselor_out nil)
(defvar tinselor_samples 0)
(defvar tinselor_last nil)

;; A text of several sentences is several utterances: their waves are appended to one file whose
;; header is written again at the end with the total length, as text2wave does.
(define (tinselor_append_wave utt)
  (if (eq? tinselor_samples 0)
      (wave.save.header tinselor_out (utt.wave utt) 'riff nil (list (list "numsamples" 0))))
  (set! tinselor_samples
        (+ tinselor_samples (get_param 'num_samples (wave.info (utt.wave utt)) 0)))
  (wave.save.data.fp (utt.wave utt) tinselor_out 'riff nil)
  (set! tinselor_last utt))

(set! tts_hooks (list utt.synth tinselor_append_wave))

(define (tinselor_say text_file wav_file)
  (set! tinselor_out (fopen wav_file "wb"))
  (set! tinselor_samples 0)
  (tts_file text_file (tts_find_text_mode text_file auto-text-mode-alist))
  (fseek tinselor_out 0 0)
  (wave.save.header tinselor_out (utt.wave tinselor_last) 'riff nil
                    (list (list "numsamples" tinselor_samples)))
  (fclose tinselor_out))
