# bash completion for sorvind-cli
_sorvind_cli() {
    local cur prev
    _init_completion || return

    case $prev in
        --filter)
            COMPREPLY=($(compgen -W 'bmp jpg both' -- "$cur"))
            return
            ;;
        --map-file)
            _filedir
            return
            ;;
        -o | --output | --undo | --again | --history)
            _filedir -d
            return
            ;;
        -m | --maps)
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '-h --help --help-all -v --version -m --maps --map-file
            -o --output --filter -n --dry-run -c --continue --verify --no-verify --again --undo --history' -- "$cur"))
        return
    fi
    _filedir -d
} && complete -F _sorvind_cli sorvind-cli
