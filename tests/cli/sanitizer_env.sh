# Sourced by the command-line tests that run kzprint: fontconfig, under
# kzprint's pango, is no sanitized library, so its cache and its own thread
# are left out of the sanitizers' reports (tests/support/*.supp).  Outside a
# sanitizer build the variables are read by nothing.
kz_support_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$kz_support_dir/lsan.supp:print_suppressions=0"
export TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS }suppressions=$kz_support_dir/tsan.supp"
