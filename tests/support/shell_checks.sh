# shellcheck shell=bash
# What the shell tests check with. Source this file, then:
#   require_tools TOOL...  ends the test (exit 1) naming the first tool that is not installed
#   differing A B          how many pixels of two pictures differ (ImageMagick's compare)

require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup installs it)"; exit 1; }
  done
}

differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
