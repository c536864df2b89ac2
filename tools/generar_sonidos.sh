#!/usr/bin/env bash
# Builds the built-in sounds data/sounds/s1.mp3 .. s12.mp3 from nothing but sox and lame.
# Every sound is synthesised here, brought to the same loudness, given short fades so it starts
# and stops without a click, and stored as an 80 kbps mono mp3.
#   tools/generar_sonidos.sh            writes the files
#   tools/generar_sonidos.sh --medir    also prints duration, peak and RMS of each
set -euo pipefail

destino="$(cd "$(dirname "$0")/.." && pwd)/data/sounds"
medir=0
[ "${1:-}" = "--medir" ] && medir=1
for programa in sox soxi lame; do
  command -v "$programa" >/dev/null || { echo "$programa is needed (apt-get install sox lame)" >&2; exit 1; }
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$destino"

RMS_OBJETIVO=-20 # dBFS
PICO_MAXIMO=-1   # dBFS

# Sox synthesis with a fixed seed, so plucked notes come out the same on every run.
sx() { sox -R -V1 "$@"; }

# nota ARCHIVO DURACION tipo FREC [FREC ...]
# One note of the given wave; with several frequencies, the partials are mixed with falling
# weights (1, 1/2, 1/3 ...).
nota() {
  local archivo=$1 duracion=$2 tipo=$3
  shift 3
  local n=$# generadores=() mezcla="" i=1
  for f in "$@"; do
    generadores+=("$tipo" "$f")
    mezcla+="${mezcla:+,}${i}v$(awk -v i="$i" 'BEGIN { printf "%.3f", 1 / i }')"
    i=$((i + 1))
  done
  sx -r 44100 -c "$n" -n -c 1 -b 16 "$archivo" synth "$duracion" "${generadores[@]}" remix "$mezcla"
}

# colocar ARCHIVO FORMA INICIO DURACION: shapes a note (campana: rings out; golpe: dies away
# fast; pulso: flat with soft edges) and moves it INICIO seconds into the sound.
colocar() {
  local archivo=$1 forma=$2 inicio=$3 duracion=$4
  case $forma in
    campana) sx "$archivo" "$tmp/e.wav" fade q 0.004 "$duracion" "$duracion" fade l 0 "$duracion" "$duracion" ;;
    golpe) sx "$archivo" "$tmp/e.wav" fade q 0.004 "$duracion" "$(awk -v d="$duracion" 'BEGIN { print d * 0.9 }')" \
      fade p 0 "$duracion" "$(awk -v d="$duracion" 'BEGIN { print d * 0.9 }')" ;;
    pulso) sx "$archivo" "$tmp/e.wav" fade q 0.015 "$duracion" 0.015 ;;
  esac
  sx "$tmp/e.wav" "$archivo" pad "$inicio" 0
}

# campanada ARCHIVO INICIO DURACION FREC [FREC ...]: a sine note that rings out.
campanada() { local a=$1 i=$2 d=$3; shift 3; nota "$a" "$d" sine "$@"; colocar "$a" campana "$i" "$d"; }
# golpe ARCHIVO INICIO DURACION FREC [FREC ...]: a struck sine note that dies away fast.
golpe() { local a=$1 i=$2 d=$3; shift 3; nota "$a" "$d" sine "$@"; colocar "$a" golpe "$i" "$d"; }
# pitido ARCHIVO INICIO DURACION FREC [FREC ...]: a beep with soft edges.
pitido() { local a=$1 i=$2 d=$3; shift 3; nota "$a" "$d" sine "$@"; colocar "$a" pulso "$i" "$d"; }
# pulsada ARCHIVO INICIO DURACION FREC: a plucked string, its attack softened.
pulsada() { sx -n -r 44100 -c 1 -b 16 "$1" synth "$3" pluck "$4" lowpass 5000 fade q 0.002 "$3" 0.05 pad "$2" 0; }

# terminar NUMERO DURACION NOTA...: mixes the notes into sN.mp3 of the given length.
terminar() {
  local numero=$1 duracion=$2
  shift 2
  local mezcla="$tmp/mezcla.wav" final="$tmp/final.wav"
  if [ $# -gt 1 ]; then sx -m "$@" "$mezcla"; else cp "$1" "$mezcla"; fi
  # Length, then a 5 ms fade-in and a 60 ms fade-out so neither end clicks.
  sx "$mezcla" "$tmp/largo.wav" pad 0 "$duracion" trim 0 "$duracion" fade q 0.005 "$duracion" 0.06
  # Same loudness for every sound, unless that would push its peak past the ceiling.
  local rms pico ganancia
  rms=$(sox "$tmp/largo.wav" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
  pico=$(sox "$tmp/largo.wav" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }')
  ganancia=$(awk -v r="$rms" -v p="$pico" -v o="$RMS_OBJETIVO" -v m="$PICO_MAXIMO" \
    'BEGIN { g = o - r; if (p + g > m) g = m - p; printf "%.2f", g }')
  sx "$tmp/largo.wav" "$final" gain "$ganancia"
  lame --quiet -m m -b 80 --noreplaygain "$final" "$destino/s$numero.mp3"
  rm -f "$tmp"/n*.wav
  if [ $medir -eq 1 ]; then
    sox "$destino/s$numero.mp3" -n stats 2>&1 | awk -v n="s$numero.mp3" \
      '/^Pk lev dB/ { p = $4 } /^RMS lev dB/ { r = $4 } /^Length s/ { l = $3 }
       END { printf "%-8s %5.2f s  peak %6.1f dB  RMS %6.1f dB\n", n, l, p, r }'
  fi
}

# Pitches (Hz).
G4=392.00 B4=493.88 C5=523.25 D5=587.33 E5=659.26 F5=698.46 G5=783.99 A5=880.00
C6=1046.50 D6=1174.66 E6=1318.51 F6=1396.91 G6=1567.98 A6=1760.00 C7=2093.00

# 1 Soft chime: a rising C major arpeggio of plucked notes.
pulsada "$tmp/n1.wav" 0.00 2.2 $C6
pulsada "$tmp/n2.wav" 0.15 2.1 $E6
pulsada "$tmp/n3.wav" 0.30 2.0 $G6
pulsada "$tmp/n4.wav" 0.45 1.9 $C7
terminar 1 2.4 "$tmp"/n{1,2,3,4}.wav

# 2 Doorbell: ding (E5), dong (C5), with a bell's overtones.
campanada "$tmp/n1.wav" 0.00 1.3 $E5 $(awk -v f=$E5 'BEGIN { print 2 * f, 3 * f }')
campanada "$tmp/n2.wav" 0.55 1.5 $C5 $(awk -v f=$C5 'BEGIN { print 2 * f, 3 * f }')
terminar 2 2.1 "$tmp"/n{1,2}.wav

# 3 Beeps: four short 1 kHz beeps.
for i in 0 1 2 3; do pitido "$tmp/n$i.wav" "$(awk -v i=$i 'BEGIN { print i * 0.22 }')" 0.12 1000; done
terminar 3 1.1 "$tmp"/n{0,1,2,3}.wav

# 4 Church bell: the inharmonic partials of a large bell on A3 (hum, prime, minor third,
# fifth, octave) ringing out.
campanada "$tmp/n1.wav" 0 3.6 220 110 261.6 330 440 550
terminar 4 3.6 "$tmp/n1.wav"

# 5 Soft alarm: two gentle tones taking turns.
for i in 0 1 2 3 4 5 6 7; do
  f=$A5; [ $((i % 2)) -eq 1 ] && f=$E5
  pitido "$tmp/n$i.wav" "$(awk -v i=$i 'BEGIN { print i * 0.36 }')" 0.26 $f $(awk -v f=$f 'BEGIN { print 2 * f }')
done
terminar 5 3.0 "$tmp"/n{0,1,2,3,4,5,6,7}.wav

# 6 Rising tones: C6, E6, G6, each a little longer.
pitido "$tmp/n1.wav" 0.00 0.14 $C6 $(awk -v f=$C6 'BEGIN { print 2 * f }')
pitido "$tmp/n2.wav" 0.20 0.14 $E6 $(awk -v f=$E6 'BEGIN { print 2 * f }')
pitido "$tmp/n3.wav" 0.40 0.40 $G6 $(awk -v f=$G6 'BEGIN { print 2 * f }')
terminar 6 1.3 "$tmp"/n{1,2,3}.wav

# 7 Marimba: G major broken chord of soft struck notes.
golpe "$tmp/n1.wav" 0.00 0.7 $G4 $(awk -v f=$G4 'BEGIN { print 4 * f }')
golpe "$tmp/n2.wav" 0.18 0.7 $B4 $(awk -v f=$B4 'BEGIN { print 4 * f }')
golpe "$tmp/n3.wav" 0.36 0.7 $D5 $(awk -v f=$D5 'BEGIN { print 4 * f }')
golpe "$tmp/n4.wav" 0.54 1.0 $G5 $(awk -v f=$G5 'BEGIN { print 4 * f }')
terminar 7 1.7 "$tmp"/n{1,2,3,4}.wav

# 8 Wind chimes: pentatonic plucks at uneven moments.
i=0
for par in 0.00:$C6 0.35:$E6 0.55:$A6 0.95:$D6 1.30:$G6 1.50:$C7 1.95:$E6 2.30:$A5; do
  pulsada "$tmp/n$i.wav" "${par%%:*}" 1.7 "${par##*:}"
  i=$((i + 1))
done
terminar 8 3.9 "$tmp"/n{0,1,2,3,4,5,6,7}.wav

# 9 Double beep: two quick high beeps.
pitido "$tmp/n1.wav" 0.00 0.09 1320
pitido "$tmp/n2.wav" 0.16 0.09 1320
terminar 9 1.0 "$tmp"/n{1,2}.wav

# 10 Music box: a short phrase of plucked high notes.
i=0
for par in 0.0:$E6 0.2:$G6 0.4:$C7 0.6:$G6 0.8:$A6 1.0:$F6 1.2:$D6 1.4:$E6 1.6:$C6; do
  pulsada "$tmp/n$i.wav" "${par%%:*}" 1.2 "${par##*:}"
  i=$((i + 1))
done
terminar 10 3.0 "$tmp"/n{0,1,2,3,4,5,6,7,8}.wav

# 11 Gong: low inharmonic partials on 110 Hz with a long decay.
campanada "$tmp/n1.wav" 0 3.9 110 162.8 231 303.6 363
terminar 11 3.9 "$tmp/n1.wav"

# 12 Alarm clock: two bursts of four beeps.
i=0
for inicio in 0.00 0.13 0.26 0.39 0.80 0.93 1.06 1.19; do
  pitido "$tmp/n$i.wav" $inicio 0.07 1760 3520
  i=$((i + 1))
done
terminar 12 1.6 "$tmp"/n{0,1,2,3,4,5,6,7}.wav
