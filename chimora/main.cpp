// The alert window program; its window arrives with the alert issue.
int main() { return 0; }
