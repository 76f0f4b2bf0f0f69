#!/usr/bin/env bash
# Synthesises the game's sound effects and its two music loops with sox.
#   assets/Resources/Audio/  reward-panel effects and music (looked up as "Audio/" + name)
#   assets/Resources/Music/  maze sounds (looked up as "Music/" + name)
# Everything is mono OGG Vorbis, kept small. Run from anywhere: tools/sounds/make_sounds.sh
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
AUDIO="$ROOT/assets/Resources/Audio"
MUSIC="$ROOT/assets/Resources/Music"
RATE=32000
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$AUDIO" "$MUSIC"

S() { sox -q "$@"; }
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

tmp() { mktemp "$WORK/tXXXXXXXX.wav"; }

# tone FILE WAVE FREQ DUR [GAIN] : one note with a soft attack and an exponential-ish decay.
tone() {
    local out=$1 wave=$2 freq=$3 dur=$4 gain=${5:--6}
    S -n -r $RATE -c 1 "$out" synth "$dur" "$wave" "$freq" fade q 0.005 "$dur" "$(calc "$dur * 0.8")" gain "$gain"
}

# bell FILE FREQ DUR [GAIN] : a plucked bell, fundamental plus a quiet octave.
bell() {
    local out=$1 freq=$2 dur=$3 gain=${4:--6} a b
    a=$(tmp)
    b=$(tmp)
    S -n -r $RATE -c 1 "$a" synth "$dur" pluck "$freq" fade q 0.002 "$dur" "$dur"
    S -n -r $RATE -c 1 "$b" synth "$dur" sine "$(calc "$freq * 2")" fade q 0.002 "$dur" "$dur" gain -12
    S -m "$a" "$b" "$out" gain "$gain"
}

# chord FILE DUR WAVE FADE_IN FADE_OUT GAIN FREQS... : several tones mixed to one channel.
chord() {
    local out=$1 dur=$2 wave=$3 fin=$4 fout=$5 gain=$6 raw args=() f
    shift 6
    for f in "$@"; do args+=("$wave" "$f"); done
    raw=$(tmp)
    S -n -r $RATE -c $# "$raw" synth "$dur" "${args[@]}"
    S "$raw" "$out" remix - fade q "$fin" "$dur" "$fout" gain "$gain"
}

# seq OUT STEP FILES... : lays the files out STEP seconds apart (overlapping tails mix).
seq_at() {
    local out=$1 step=$2
    shift 2
    local parts=() i=0 f p
    for f in "$@"; do
        p=$(tmp)
        S "$f" "$p" pad "$(calc "$i * $step")" 0
        parts+=("$p")
        i=$((i + 1))
    done
    if [ ${#parts[@]} -eq 1 ]; then cp "${parts[0]}" "$out"; else S -m "${parts[@]}" "$out"; fi
}

# finish IN OUT.ogg : normalise to a gentle level and encode.
finish() {
    S "$1" -C 3 "$2" norm -3 fade 0 0 0.01
}

hz() { # note name -> frequency (A4 = 440)
    python3 -c "
import sys
names = {'C':-9,'C#':-8,'D':-7,'D#':-6,'E':-5,'F':-4,'F#':-3,'G':-2,'G#':-1,'A':0,'A#':1,'B':2}
n = sys.argv[1]; name, octave = n[:-1], int(n[-1])
print(round(440 * 2 ** ((names[name] + 12 * (octave - 4)) / 12), 3))" "$1"
}

arpeggio() { # OUT STEP DUR NOTES...
    local out=$1 step=$2 dur=$3
    shift 3
    local files=() f note
    for note in "$@"; do
        f=$(tmp)
        bell "$f" "$(hz "$note")" "$dur" -8
        files+=("$f")
    done
    seq_at "$out" "$step" "${files[@]}"
}

# ---------------------------------------------------------------- interface and reward effects
t=$(tmp); S -n -r $RATE -c 1 "$t" synth 0.06 sine 1400 fade q 0.001 0.06 0.05 gain -4
u=$(tmp); S -n -r $RATE -c 1 "$u" synth 0.03 pinknoise fade q 0.001 0.03 0.028 gain -22
v=$(tmp); S -m "$t" "$u" "$v"
finish "$v" "$AUDIO/button.ogg"
finish "$v" "$MUSIC/bottom.ogg"

t=$(tmp); arpeggio "$t" 0.06 0.35 E6 G#6 B6 E7
finish "$t" "$AUDIO/diamond_get.ogg"

t=$(tmp); bell "$t" "$(hz A6)" 0.18 -4
finish "$t" "$AUDIO/diamond_reach.ogg"

# The multiplier strip runs 3 s and slows down: ticks with growing gaps.
ticks=()
for i in $(seq 0 27); do
    f=$(tmp)
    S -n -r $RATE -c 1 "$f" synth 0.025 square 2200 fade q 0.001 0.025 0.02 gain -18
    ticks+=("$f")
done
parts=()
for i in $(seq 0 27); do
    p=$(tmp)
    S "${ticks[$i]}" "$p" pad "$(python3 -c "print(round(2.9 * (1 - (1 - $i / 27) ** 1.8), 4))")" 0
    parts+=("$p")
done
t=$(tmp); S -m "${parts[@]}" "$t"
finish "$t" "$AUDIO/diamond_roll.ogg"

t=$(tmp); arpeggio "$t" 0.07 0.6 C5 E5 G5 C6
u=$(tmp); chord "$u" 0.8 sine 0.2 0.4 -20 523.25 659.25
v=$(tmp); S -m "$t" "$u" "$v"
finish "$v" "$AUDIO/reward_show.ogg"

t=$(tmp); S -n -r $RATE -c 1 "$t" synth 0.12 sine 500-1100 fade q 0.003 0.12 0.1 gain -4
finish "$t" "$AUDIO/skin_reach.ogg"

t=$(tmp); S -n -r $RATE -c 1 "$t" synth 0.7 sine 600-1800 fade q 0.05 0.7 0.3 gain -14
u=$(tmp); arpeggio "$u" 0.09 0.4 G5 B5 D6 G6 B6
v=$(tmp); S -m "$t" "$u" "$v"
finish "$v" "$AUDIO/skin_show.ogg"

t=$(tmp); arpeggio "$t" 0.12 0.4 G5 C6 E6
finish "$t" "$AUDIO/gift_show.ogg"

t=$(tmp); S -n -r $RATE -c 1 "$t" synth 0.5 brownnoise tremolo 18 90 lowpass 900 fade q 0.05 0.5 0.2 gain -2
finish "$t" "$AUDIO/chest_moving.ogg"

t=$(tmp); S -n -r $RATE -c 1 "$t" synth 0.25 brownnoise lowpass 600 fade q 0.01 0.25 0.15 gain -2
u=$(tmp); arpeggio "$u" 0.05 0.45 C6 E6 G6 C7
v=$(tmp); S "$u" "$v" pad 0.15 0
w=$(tmp); S -m "$t" "$v" "$w"
finish "$w" "$AUDIO/chest_open.ogg"

t=$(tmp); arpeggio "$t" 0.1 0.7 G4 C5 E5 G5
u=$(tmp); chord "$u" 1.0 triangle 0.3 0.5 -18 392 523.25 659.25
v=$(tmp); S "$u" "$v" pad 0.3 0
w=$(tmp); S -m "$t" "$v" "$w"
finish "$w" "$AUDIO/chest_reward.ogg"

for i in 1 2 3; do
    base=(C6 E6 G6)
    t=$(tmp); arpeggio "$t" 0.05 0.25 "${base[$((i - 1))]}" "$(case $i in 1) echo G6 ;; 2) echo B6 ;; 3) echo D7 ;; esac)"
    finish "$t" "$AUDIO/box_get$i.ogg"
done

t=$(tmp); S -n -r $RATE -c 1 "$t" synth 0.45 sine 400-900 fade q 0.03 0.45 0.15 gain -10
finish "$t" "$AUDIO/jindutiao.ogg"

t=$(tmp); arpeggio "$t" 0.04 0.8 C6 E6 G6
finish "$t" "$AUDIO/jingdutiaoman.ogg"

t=$(tmp); arpeggio "$t" 0.11 0.5 C5 E5 G5 C6
u=$(tmp); chord "$u" 1.0 pluck 0.005 0.8 -6 523.25 659.25 783.99
v=$(tmp); S "$u" "$v" pad 0.44 0
w=$(tmp); S -m "$t" "$v" "$w"
finish "$w" "$AUDIO/win.ogg"
finish "$w" "$MUSIC/win.ogg"

# ---------------------------------------------------------------- maze sounds
t=$(tmp); S -n -r $RATE -c 1 "$t" synth 0.3 pinknoise sinc 500-3000 fade q 0.03 0.3 0.2 gain -6
finish "$t" "$MUSIC/slide1.ogg"

t=$(tmp); S -n -r $RATE -c 1 "$t" synth 0.16 sine 140-60 fade q 0.002 0.16 0.14 gain -2
u=$(tmp); S -n -r $RATE -c 1 "$u" synth 0.04 brownnoise fade q 0.001 0.04 0.035 gain -10
v=$(tmp); S -m "$t" "$u" "$v"
finish "$v" "$MUSIC/wall.ogg"

t=$(tmp); S -n -r $RATE -c 1 "$t" synth 0.25 sine 110-45 fade q 0.002 0.25 0.22 gain -2
finish "$t" "$MUSIC/luodi.ogg"

bursts=()
for i in 0 1 2; do
    f=$(tmp)
    S -n -r $RATE -c 1 "$f" synth 0.6 whitenoise gain -14 highpass 2500 tremolo 35 100 fade q 0.002 0.6 0.55 gain -12
    p=$(tmp)
    S "$f" "$p" pad "$(calc "$i * 0.28")" 0
    bursts+=("$p")
done
u=$(tmp); arpeggio "$u" 0.28 0.5 E7 B6 G7
t=$(tmp); S -m "${bursts[@]}" "$u" "$t"
finish "$t" "$MUSIC/lihua.ogg"

# ---------------------------------------------------------------- music loops
# pad FILE DUR NOTES... : a soft sustained chord for one bar.
pad() {
    local out=$1 dur=$2
    shift 2
    local args=() note
    for note in "$@"; do args+=(sine "$(hz "$note")"); done
    local raw=$(tmp)
    S -n -r $RATE -c ${#@} "$raw" synth "$dur" "${args[@]}"
    S "$raw" "$out" remix - fade q 0.4 "$dur" 0.5 gain -16
}

# song OUT BPM REPEATS "CHORD1" "CHORD2" ... (a chord = space-separated notes; the first is the bass)
song() {
    local out=$1 bpm=$2 repeats=$3
    shift 3
    local beat bar bars=() chord r
    beat=$(calc "60 / $bpm")
    bar=$(calc "$beat * 4")
    for r in $(seq 1 "$repeats"); do
        for chord in "$@"; do
            read -r -a notes <<<"$chord"
            local p=$(tmp) a=$(tmp) b=$(tmp) m=$(tmp) bass=$(tmp)
            pad "$p" "$bar" "${notes[@]:1}"
            # Arpeggio in eighths over the chord tones, an octave up on the way back.
            local line=("${notes[1]}" "${notes[2]}" "${notes[3]}" "${notes[2]}" "${notes[1]}" "${notes[2]}"
                "${notes[3]}" "${notes[2]}")
            arpeggio "$a" "$(calc "$beat / 2")" "$(calc "$beat * 1.2")" "${line[@]}"
            tone "$bass" triangle "$(hz "${notes[0]}")" "$bar" -14
            S -m "$p" "$a" "$bass" "$m"
            S "$m" "$b" trim 0 "$bar"
            bars+=("$b")
        done
    done
    local all=$(tmp)
    S "${bars[@]}" "$all"
    S "$all" -C 2 "$out" lowpass 5000 reverb 30 50 60 norm -4
}

song "$AUDIO/bgmGame.ogg" 76 2 "C3 E4 G4 C5" "A2 C4 E4 A4" "F2 F4 A4 C5" "G2 D4 G4 B4"
song "$AUDIO/kaic.ogg" 92 2 "F2 A4 C5 F5" "G2 B4 D5 G5" "E2 G4 B4 E5" "A2 C5 E5 A5"

du -sh "$AUDIO" "$MUSIC"
