#pragma once
// Clips for timing sound against picture, made with ffmpeg. The kind of file follows the
// name's suffix: .mpg (MPEG-1 video, MP2 sound, program stream), .avi (MPEG-4 video, PCM
// sound), and sound alone as .wav, .mp3 or .wma; the steady tone also as MIDI (.mid, written
// here, no ffmpeg). Picture 320x240 at 25 frames a second, sound 48 kHz stereo at half of
// full scale.
#include <QString>

enum class SyncClipKind {
    // Black, with one white frame every two seconds, exactly when a 1 kHz beep of 100 ms
    // starts: frames 25, 75, 125, ...; beeps at 1 s, 3 s, 5 s, ... (the first frame, shown
    // while the clip waits to play, is black).
    BeepFlash,
    // Black, with a steady 1 kHz tone from the first sample to the last.
    Tone,
    // Black, with a steady 440 Hz tone at 0.2 of full scale that falls silent at the start of
    // every second k for 5 + 2 (k mod 30) ms: each silence heard tells the stream time then
    // (InterruptedTone.h).
    NotchedTone,
    // The same tone, but its sound has a hole: no samples for the 600 ms from 4 s on (the
    // time stamps jump over them; the picture goes on). For a clip of more than 4 s.
    ToneWithHole,
};

// Makes the clip; an empty text, or why it could not be made.
QString MakeSyncClip(const QString& path, double seconds, SyncClipKind kind);
