# Shell helpers shared by scripts/bench, scripts/soak and the process benchmarks of bench/.
# Sourced, never run. Every process started here is recorded in bench_pids; bench_cleanup
# ends exactly those.

bench_pids=()

bench_cleanup() {
    local pid
    for pid in "${bench_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${bench_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
        bench_release_ipc "$pid"
    done
    bench_pids=()
}

# A linkpanel ended by a signal leaves its single-instance shared-memory segment and semaphore
# behind (System V objects; the key files and the local socket are in its TMPDIR, which the
# scripts point into their scratch folder). Removes those the ended process PID created or
# used last.
bench_release_ipc() {
    local pid=$1 id
    command -v ipcs >/dev/null 2>&1 || return 0
    for id in $(ipcs -m -p 2>/dev/null | awk -v p="$pid" '$3 == p { print $1 }'); do
        ipcrm -m "$id" 2>/dev/null || true
    done
    for id in $(ipcs -s 2>/dev/null | awk '$2 ~ /^[0-9]+$/ { print $2 }'); do
        # One line per semaphore: semnum value ncount zcount pid.
        if ipcs -s -i "$id" 2>/dev/null | awk -v p="$pid" \
            '$1 ~ /^[0-9]+$/ && NF == 5 && $5 == p { found = 1 } END { exit !found }'; then
            ipcrm -s "$id" 2>/dev/null || true
        fi
    done
}

# Milliseconds on the wall clock, without starting a process.
bench_now_ms() {
    local t=${EPOCHREALTIME/./}
    echo $((t / 1000))
}

# Starts a virtual display on a free number and exports DISPLAY.
bench_start_xvfb() {
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
    bench_pids+=($!)
    local i
    for i in $(seq 1 100); do
        [ -s "$fdfile" ] && break
        sleep 0.1
    done
    if [ ! -s "$fdfile" ]; then
        echo "no virtual display came up" >&2
        rm -f "$fdfile"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
    for i in $(seq 1 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "display $DISPLAY does not answer" >&2
    return 1
}

# A working folder for linkpanel: the language files beside it, as in the programs' folder.
# bench_work_dir BIN_DIR DIR
bench_work_dir() {
    mkdir -p "$2"
    cp "$1"/*.qm "$2"/ 2>/dev/null || true
}

# Starts the simulated device in DIR/sim in MODE (normal, absent, ...) and exports the
# variables that point linkpanel at it. Waits for its ready line.
# bench_start_sim BIN_DIR DIR [MODE]
bench_start_sim() {
    local bin=$1 dir=$2 mode=${3:-normal}
    mkdir -p "$dir/sim"
    export LINKPANEL_PORTS_FILE="$dir/sim/ports.txt"
    export LINKPANEL_VOLUMES_FILE="$dir/sim/volumes.txt"
    export LINKPANEL_SIM_CONTROL="$dir/sim/control.sock"
    "$bin/ktr70hb-sim" --dir "$dir/sim" --ports-file "$LINKPANEL_PORTS_FILE" \
        --volumes-file "$LINKPANEL_VOLUMES_FILE" --control "$LINKPANEL_SIM_CONTROL" \
        --mode "$mode" >"$dir/sim/stdout.txt" 2>&1 &
    bench_pids+=($!)
    bench_sim_pid=$!
    local i
    for i in $(seq 1 100); do
        grep -q '^ready' "$dir/sim/stdout.txt" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "the simulated device did not come up (see $dir/sim/stdout.txt)" >&2
    return 1
}

# No device at all: empty ports and volumes files, no simulator.
# bench_no_device DIR
bench_no_device() {
    mkdir -p "$1/nodevice"
    : >"$1/nodevice/ports.txt"
    : >"$1/nodevice/volumes.txt"
    export LINKPANEL_PORTS_FILE="$1/nodevice/ports.txt"
    export LINKPANEL_VOLUMES_FILE="$1/nodevice/volumes.txt"
    unset LINKPANEL_SIM_CONTROL
}

# One control command to the simulator; its reply on standard output.
# bench_ctl BIN_DIR COMMAND [WORDS...]
bench_ctl() {
    local bin=$1
    shift
    "$bin/ktr70hb-sim" ctl --control "$LINKPANEL_SIM_CONTROL" "$@" 2>/dev/null
}

# True once the run log shows a finished initial read (it ends with the USB power check and,
# unless the power class keeps the radio off, the radio's switch-on), as scripts/run waits.
# bench_initial_read_done RUNLOG
bench_initial_read_done() {
    local log=$1
    [ -f "$log" ] || return 1
    sed -n '/SendAT --> at+cfun=1/,$p' "$log" | grep -q 'recv <-- ' && return 0
    grep -q 'usbpwrnow,90' "$log"
}

# utime + stime of a process, in clock ticks.
bench_cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    # The command name in parentheses may hold blanks: the fields after it are counted.
    stat=${stat##*) }
    # shellcheck disable=SC2086
    set -- $stat
    echo $((${12} + ${13}))
}

# A field of /proc/PID/status in KiB (VmRSS, VmHWM).
bench_status_kib() {
    awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status" 2>/dev/null
}

# KiB as MiB with one decimal.
bench_mib() {
    awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'
}

bench_load() {
    cut -d' ' -f1-3 /proc/loadavg
}
