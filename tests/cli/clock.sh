# Sourced by the command-line tests that run kzgen under faketime.
#
# faketime fixes the whole seconds of the fake clock when it starts and keeps
# the real clock's fraction of a second, so a start in the last milliseconds
# of a real second reaches the program a second late and makes another
# puzzle.  after_second_starts waits until a tenth of a second into the next
# real second, so the run that follows sees the second it was given.
after_second_starts() {
    local ns
    ns=$(date +%N)
    sleep "$(printf '0.%09d' $(( (1100000000 - 10#$ns) % 1000000000 )))"
}
