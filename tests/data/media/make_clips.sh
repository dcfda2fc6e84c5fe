#!/usr/bin/env bash
# Makes the small media clips the player tests play, one per accepted file type. Run once by
# hand (needs ffmpeg and python3); the clips are committed, so building never runs this.
# Every clip lasts 1.5 s; the video clips show a test picture with a frame counter.
set -euo pipefail
cd "$(dirname "$0")"

video="testsrc=size=320x240:rate=25:duration=1.5"
tone="sine=frequency=440:sample_rate=22050:duration=1.5"
ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }

# MPEG-1 and MPEG-2 program streams (.mpg, .dat as on a video CD, .mpeg and .vcr)
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v mpeg1video -b:v 400k -c:a mp2 -b:a 64k \
   -ar 44100 -f mpeg clip.mpg
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v mpeg1video -b:v 400k -c:a mp2 -b:a 64k \
   -ar 44100 -f vcd clip.dat
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v mpeg2video -b:v 400k -c:a mp2 -b:a 64k \
   -ar 48000 -f vob clip.mpeg
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v mpeg2video -b:v 400k -c:a mp2 -b:a 64k \
   -ar 48000 -f vob clip.vcr
# A still picture without sound: its small pictures share packets, and only the first picture
# of a packet carries a time stamp.
ff -f lavfi -i "color=c=blue:size=320x240:rate=25:duration=2" -c:v mpeg1video -b:v 200k \
   -f mpeg still.mpg
# The same MPEG-1 stream as a file copied from a video CD: a RIFF "CDXA" file whose data
# are raw CD sectors of 2352 bytes (sync, header, subheader, 2324 bytes of stream, EDC).
python3 - <<'PY'
import struct
stream = open("clip.dat", "rb").read()
sectors = b""
for n, at in enumerate(range(0, len(stream), 2324)):
    sync = b"\x00" + b"\xff" * 10 + b"\x00"
    header = bytes([0, 2 + n // 75 // 60, n % 75, 2])
    subheader = bytes([1, 1, 0x62, 0x0F]) * 2
    sectors += sync + header + subheader + stream[at:at + 2324].ljust(2324, b"\0") + b"\0" * 4
body = b"CDXA" + b"fmt " + struct.pack("<I", 16) + b"\0" * 16
body += b"data" + struct.pack("<I", len(sectors)) + sectors
open("vcd.dat", "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)
PY

# AVI (MPEG-4 part 2 with MP3 sound) and Windows Media (video and audio only)
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v mpeg4 -b:v 300k -c:a libmp3lame -b:a 64k \
   clip.avi
ff -f lavfi -i "$video" -f lavfi -i "$tone" -c:v wmv2 -b:v 300k -c:a wmav2 -b:a 64k \
   -f asf clip.wmv
ff -f lavfi -i "$tone" -c:a wmav2 -b:a 64k -f asf clip.wma
ff -f lavfi -i "$tone" -c:a libmp3lame -b:a 64k clip.mp3
ff -f lavfi -i "$tone" -c:a pcm_s16le clip.wav

# MIDI: six eighth notes at 120 beats a minute on a piano (format 0, 480 ticks a beat).
python3 - <<'PY'
import struct
events = bytes([0x00, 0xC0, 0x00])                      # program change: piano
for note in (60, 64, 67, 72, 67, 64):
    events += bytes([0x00, 0x90, note, 0x64])           # note on
    events += bytes([0x81, 0x70, 0x80, note, 0x40])     # 240 ticks later: note off
events += bytes([0x00, 0xFF, 0x2F, 0x00])               # end of track
data = b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", len(events)) + events
open("clip.mid", "wb").write(data)
open("clip.mdi", "wb").write(data)
PY

# A CD track file as the desktop shows one for track 2 of an audio CD: a RIFF "CDDA" file
# whose "fmt " chunk holds the version, the track number, the disc serial and the track's
# start and length in sectors and in minute/second/frame form.
python3 - <<'PY'
import struct
fmt = struct.pack("<HHIIIII", 1, 2, 0x1234ABCD, 15000, 22050, 0x00140300, 0x00040600)
data = b"CDDA" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
open("track02.cda", "wb").write(b"RIFF" + struct.pack("<I", len(data)) + data)
PY

# Files that must not open: random bytes under a video name, a text under an audio name,
# and a CD track file that is not one.
head -c 20000 /dev/urandom > broken.avi
printf 'this is not a sound file\n' > broken.mp3
printf 'RIFF\x04\x00\x00\x00WAVE' > broken.cda

# MP3s as encoders write them, 3 s each at low bit rates: constant (MPEG-1, 44.1 kHz) and
# variable bit rate (MPEG-2, 22.05 kHz), each without and with a Xing header (without one
# GStreamer knows no length until it has played the file), and the constant one behind a
# 20 KB ID3v2 tag with an ID3v1 tag at its end.
mp3() { gst-launch-1.0 -q audiotestsrc wave="$1" num-buffers=130 samplesperbuffer="$2" ! \
        audio/x-raw,rate="$3",channels=1 ! lamemp3enc $4 ! $5 filesink location="$6"; }
mp3 sine 1024 44100 "target=bitrate bitrate=32 cbr=true" "" cbr.mp3
mp3 sine 1024 44100 "target=bitrate bitrate=32 cbr=true" "xingmux !" cbr_xing.mp3
mp3 ticks 512 22050 "target=quality quality=6" "" vbr.mp3
mp3 ticks 512 22050 "target=quality quality=6" "xingmux !" vbr_xing.mp3
python3 - <<'PY'
import struct
def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])
comment = b"\0eng\0" + b"A long note about this recording. " * 600
frames = b"COMM" + struct.pack(">I", len(comment)) + b"\0\0" + comment
tag = b"ID3\x03\x00\x00" + syncsafe(len(frames)) + frames
v1 = b"TAG" + b"Tagged clip".ljust(30, b"\0") + b"\0" * 94 + b"\xff"
open("tagged.mp3", "wb").write(tag + open("cbr.mp3", "rb").read() + v1)
PY
