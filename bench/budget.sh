# Sourced by the benchmark scripts: judges each ratio against its budget,
# says which were missed, and makes the script fail at its end when any was.
budgets_missed=()

# Prints whether the measurement is within its budget, and notes it if not.
judge() { # name, value, budget
    if awk -v value="$2" -v budget="$3" 'BEGIN { exit !(value <= budget) }'; then
        echo "  $1: $2 within the budget of $3"
    else
        echo "  $1: $2 budget of $3 NOT met"
        budgets_missed+=("$1")
    fi
}

# Ends the script, failing and naming the measurements over budget.
end_of_budgets() {
    if ((${#budgets_missed[@]} > 0)); then
        echo "budget NOT met: ${budgets_missed[*]}" >&2
        exit 1
    fi
}
