#!/usr/bin/env bash
# Strips an installed binary the way Debian's dh_strip does: no symbols, and none of
# the comment and note sections that only the build needs.
exec strip --remove-section=.comment --remove-section=.note --strip-unneeded "$@"
