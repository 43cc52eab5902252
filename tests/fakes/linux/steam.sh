#!/bin/bash
# The client's launcher in its folder: runs the client program with the arguments as given.
exec "$(dirname "$0")/ubuntu12_32/steam" "$@"
